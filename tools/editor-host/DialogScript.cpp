/*
 * Turns a dialog script into a list of DialogAction values. The script is split at semicolons, and
 * each piece is split into whitespace-separated words. The first word chooses the action, and the
 * number of words must fit that action exactly. Each action keeps its trimmed text for error
 * messages. Parsing stops with an error at the first unknown action, when the script holds no
 * action, or when ok or cancel comes before the last action.
 */
#include "tools/editor-host/DialogScript.h"

#include <array>
#include <charconv>
#include <sstream>
#include <utility>

#include "ui/Messages.h"

namespace EditorHost {

using namespace WindowSystem;

namespace {

// The accepted request words for scroll and their scroll-bar codes; a name must match exactly,
// including case.
constexpr std::array<std::pair<const char*, int>, 13> kScrollRequests = {{
    {"lineup", SB_LINEUP},
    {"lineleft", SB_LINELEFT},
    {"linedown", SB_LINEDOWN},
    {"lineright", SB_LINERIGHT},
    {"pageup", SB_PAGEUP},
    {"pageleft", SB_PAGELEFT},
    {"pagedown", SB_PAGEDOWN},
    {"pageright", SB_PAGERIGHT},
    {"thumbposition", SB_THUMBPOSITION},
    {"thumbtrack", SB_THUMBTRACK},
    {"top", SB_TOP},
    {"bottom", SB_BOTTOM},
    {"endscroll", SB_ENDSCROLL},
}};

// The word must hold only an optional minus sign and decimal digits that fit in an int, with
// nothing left over: "12" passes, while "12x", "+12", " 12" and "99999999999" fail.
bool ParseNumber(const std::string& word, int& value) {
    const char* end = word.data() + word.size();
    auto [stop, status] = std::from_chars(word.data(), end, value);
    return status == std::errc() && stop == end;
}

// Stream extraction splits at any whitespace, so tabs and newlines separate words just as spaces
// do.
std::vector<std::string> Words(const std::string& text) {
    std::istringstream stream(text);
    std::vector<std::string> words;
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

// One action from its words; false when they are not a known action.
bool ParseAction(const std::vector<std::string>& words, DialogAction& action) {
    // Reading words[0] needs at least one word; ParseDialogScript skips empty pieces before it
    // calls here.
    const std::string& verb = words[0];
    const size_t count = words.size();
    // The kind is set before the numbers are checked; when this returns false the caller drops the
    // whole action, so a half-filled action is never kept.
    if (verb == "click" && count == 2) {
        action.kind = DialogActionKind::Click;
        return ParseNumber(words[1], action.id);
    }
    if (verb == "select" && count == 3) {
        action.kind = DialogActionKind::Select;
        // A negative index is refused, so "select 1002 -1" fails even though -1 parses as a
        // number.
        return ParseNumber(words[1], action.id) && ParseNumber(words[2], action.index) && action.index >= 0;
    }
    if (verb == "size" && count == 3) {
        action.kind = DialogActionKind::Size;
        return ParseNumber(words[1], action.width) && ParseNumber(words[2], action.height) && action.width > 0 &&
               action.height > 0;
    }
    if (verb == "scroll" && (count == 3 || count == 4)) {
        action.kind = DialogActionKind::Scroll;
        // The axis word must be exactly "h" or "v".
        if (words[1] != "h" && words[1] != "v") return false;
        action.horizontal = words[1] == "h";
        bool known = false;
        for (const auto& [name, code] : kScrollRequests) {
            if (words[2] == name) {
                action.request = code;
                known = true;
            }
        }
        // The optional fourth word must lie in 0..0xFFFF, so "scroll v thumbtrack 70000" fails.
        // With three words, position keeps its default value.
        return known && (count == 3 || (ParseNumber(words[3], action.position) && action.position >= 0 &&
                                         action.position <= 0xFFFF));
    }
    if (verb == "shot" && count == 2) {
        action.kind = DialogActionKind::Shot;
        // The file name is a single word, so a path that contains whitespace cannot be given.
        action.file = words[1];
        return true;
    }
    if ((verb == "ok" || verb == "cancel") && count == 1) {
        action.kind = verb == "ok" ? DialogActionKind::Ok : DialogActionKind::Cancel;
        return true;
    }
    return false;
}

}  // namespace

std::optional<std::vector<DialogAction>> ParseDialogScript(const std::string& script, std::string& error) {
    std::vector<DialogAction> actions;
    std::istringstream stream(script);
    // A trailing ';' adds no empty piece. An empty piece in the middle, as in "a;;b", is skipped
    // by the check below.
    for (std::string text; std::getline(stream, text, ';');) {
        const std::vector<std::string> words = Words(text);
        if (words.empty()) continue;
        DialogAction action;
        // At least one word means the piece holds a character outside " \t\n", so neither find
        // returns npos here. For example, " click 5 " is stored as "click 5".
        action.text = text.substr(text.find_first_not_of(" \t\n"));
        action.text.erase(action.text.find_last_not_of(" \t\n") + 1);
        if (!ParseAction(words, action)) {
            error = "unknown dialog action \"" + action.text + "\"";
            return std::nullopt;
        }
        actions.push_back(std::move(action));
    }
    if (actions.empty()) {
        error = "the dialog script holds no action";
        return std::nullopt;
    }
    // Only the last action may end the dialog; the loop stops one short of the end, so an ok or
    // cancel in the last place passes.
    for (size_t i = 0; i + 1 < actions.size(); ++i) {
        if (actions[i].kind == DialogActionKind::Ok || actions[i].kind == DialogActionKind::Cancel) {
            error = "\"" + actions[i].text + "\" closes the dialog, so it must be the last action";
            return std::nullopt;
        }
    }
    return actions;
}

}  // namespace EditorHost
