#pragma once
// What the promotion pager's action button does for an entry.
namespace game {

enum class ETipType { OPEN_URL = 0, APP_STORE = 1, QUN = 2 };

}  // namespace game
