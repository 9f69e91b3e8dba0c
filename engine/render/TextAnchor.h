#pragma once
// Where a text block sits against its point or rectangle: a UI label in its rectangle, a world
// text around its position.
namespace eng {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

}  // namespace eng
