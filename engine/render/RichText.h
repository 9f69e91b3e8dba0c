#pragma once
// Rich-text tags: <size=N>...</size>, <color=#rrggbb>, <color=#rrggbbaa>, <color=name>...</color>,
// nested. Anything that is not a well-formed known tag (an unknown tag, a bad value, a closing tag
// with nothing open, a '<' without '>') is shown as it is written.
#include <glm/glm.hpp>
#include <string_view>
#include <vector>

namespace eng {

struct TextRun {
    std::string_view text;    // a view into the parsed text, never containing '\n'
    float pixelSize = 32;
    glm::vec4 color{1, 1, 1, 1};
    bool hasColor = false;    // false: the style's colour applies
    bool breakBefore = false; // the run starts a new line (an empty run is an empty line)
};

// Splits `text` into runs; `sizeTagScale` turns <size=N> into pixels. `out` is cleared first.
void parseRichText(std::string_view text, float basePixelSize, float sizeTagScale, std::vector<TextRun>& out);
// The same without tags: only line breaks split the text.
void splitPlainText(std::string_view text, float pixelSize, std::vector<TextRun>& out);

// "#rrggbb", "#rrggbbaa" or a colour name ("red", "white", ...); false when neither.
bool parseColor(std::string_view text, glm::vec4& out);

}  // namespace eng
