// menu_append_fuzz.cpp -- the bounded text and label writes of menus, against a plain model
//
// The input is a start and a list of steps. The start fills the menu text with that
// many bytes (up to the whole buffer, unterminated); each step appends a text, appends
// a number, or sets a button label. After every step the menu text and the label must
// equal what a plain string model says, and nothing at or past the bound may change.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "menus/menu.h"

namespace {

constexpr uint8_t GUARD = 0xA5;

struct Reader {
    const uint8_t* data;
    size_t size;
    size_t at;

    bool More() const { return at < size; }
    uint8_t Byte() { return at < size ? data[at++] : 0; }
    // A piece of the input as a terminated text: a length byte (or two), then the bytes.
    std::string Piece(bool longPiece)
    {
        size_t length = Byte();
        if (longPiece)
            length = length * 256 + Byte();
        length = std::min(length, size - at);
        std::string piece(reinterpret_cast<const char*>(data + at), length);
        at += length;
        return piece;
    }
};

// The numbers most likely to break a digit buffer, and any other from the input.
int PickNumber(Reader& in)
{
    switch (in.Byte() % 6) {
    case 0: return INT_MIN;
    case 1: return INT_MAX;
    case 2: return -1;
    case 3: return 0;
    default: {
        uint32_t bits = 0;
        for (int i = 0; i < 4; ++i)
            bits = bits << 8 | in.Byte();
        int value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    }
}

// The model: an append keeps the text below the bound, terminator included.
void ModelAppend(std::string& text, const std::string& piece)
{
    size_t room = text.size() + 1 >= static_cast<size_t>(MENU_APPEND_BOUND)
                      ? 0
                      : MENU_APPEND_BOUND - 1 - text.size();
    text.append(piece.c_str(), strnlen(piece.c_str(), room));
}

void Check(bool holds)
{
    if (!holds)
        abort();
}

void CheckMenu(const Menu& menu, const std::string& model, const std::string& before, bool terminated)
{
    if (!terminated) {
        Check(std::memcmp(menu.text, before.data(), sizeof menu.text) == 0);
        return;
    }
    Check(strnlen(menu.text, MENU_TEXT_SIZE) == model.size());
    Check(model.compare(0, model.size(), menu.text, model.size()) == 0);
    static const std::string guard(MENU_TEXT_SIZE - MENU_APPEND_BOUND, static_cast<char>(GUARD));
    Check(std::memcmp(menu.text + MENU_APPEND_BOUND, guard.data(), guard.size()) == 0);
}

// The label is the text up to its first zero, cut to fit; the fields after it stay as they were.
void CheckLabel(const MenuButton& button, const std::string& expected)
{
    Check(std::strcmp(button.label, expected.c_str()) == 0);
    Check(!button.action && !button.background && !button.icon && button.descriptionId == 0 &&
          button.adjustable == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Reader in{data, size, 0};
    auto* menu = new Menu{};
    auto* button = new MenuButton{};
    std::memset(menu->text, GUARD, sizeof menu->text);

    // A start below the bound is a terminated text; at or past it, the writes must
    // leave the buffer alone whatever it holds.
    size_t start = (in.Byte() * 256u + in.Byte()) % (MENU_TEXT_SIZE + 1);
    std::memset(menu->text, 'x', start);
    const bool terminated = start < static_cast<size_t>(MENU_APPEND_BOUND);
    if (terminated)
        menu->text[start] = '\0';
    std::string model(terminated ? start : 0, 'x');
    const std::string before(menu->text, sizeof menu->text);
    std::string label;

    while (in.More()) {
        const uint8_t step = in.Byte();
        switch (step % 5) {
        case 0: {
            std::string piece = in.Piece(step & 8);
            MenuAppendText(menu, piece.c_str());
            ModelAppend(model, piece);
            break;
        }
        case 1: {
            int number = PickNumber(in);
            MenuAppendNumber(menu, number);
            ModelAppend(model, std::to_string(number));
            break;
        }
        case 2: {
            std::string piece = in.Piece(true);
            ButtonSetLabel(button, piece.c_str());
            label.assign(piece.c_str(), strnlen(piece.c_str(), MENU_LABEL_SIZE - 1));
            break;
        }
        case 3:
            // Missing records and texts change nothing.
            MenuAppendText(nullptr, "x");
            MenuAppendText(menu, nullptr);
            MenuAppendNumber(nullptr, INT_MIN);
            ButtonSetLabel(nullptr, "x");
            ButtonSetLabel(button, nullptr);
            break;
        default: {
            // A menu's own text appended to itself, a label set from itself.
            std::string self = model;
            MenuAppendText(menu, menu->text);
            ModelAppend(model, self);
            ButtonSetLabel(button, button->label);
            break;
        }
        }
        CheckMenu(*menu, model, before, terminated);
        CheckLabel(*button, label);
    }
    delete button;
    delete menu;
    return 0;
}
