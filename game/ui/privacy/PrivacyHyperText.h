#pragma once
// The consent text: a hypertext label whose registered phrases are tappable. Each phrase is found
// anew (its first occurrence) whenever the label lays out its text, so the links follow text
// changes; a phrase absent from the text has no tappable area.
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/UIHyperText.h"

namespace game {

class PrivacyHyperText : public eng::UIHyperText {
public:
    struct Entry {
        Entry(std::string clickStr, glm::vec4 color, std::function<void(const std::string&)> callback)
            : ClickStr(std::move(clickStr)), Color(color), Callback(std::move(callback)) {}
        std::string ClickStr;
        glm::vec4 Color;
        std::function<void(const std::string&)> Callback;
    };

    // In the label's own colour.
    void OnClick(const std::string& clickStr, std::function<void(const std::string&)> onClick);
    // Nothing when the phrase is empty or there is no callback.
    void OnClick(const std::string& clickStr, glm::vec4 color, std::function<void(const std::string&)> onClick);
    // Registers every entry with the label (again), in order.
    void AddListeners();
    // Drops the label's links and the entries.
    void RemoveListeners();

    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

}  // namespace game
