#pragma once
// A message box that library code can show before the window layer exists.
// The application installs a handler that shows its own box; until it does,
// the default handler writes the caption and text to standard error and
// answers OK. Tests install a handler that records what would be shown.

#include <functional>
#include <string>

// Style bits of a message box.
constexpr unsigned MJMessageBoxOK = 0x0000;
constexpr unsigned MJMessageBoxIconExclamation = 0x0030;
constexpr unsigned MJMessageBoxTaskModal = 0x2000;

// Result of a box closed with its OK button.
constexpr int MJMessageBoxResultOK = 1;

using MJMessageBoxHandler =
    std::function<int(const std::string& text, const std::string& caption, unsigned style)>;

// Shows a box through the installed handler and answers the button chosen.
int MJMessageBox(const std::string& text, const std::string& caption, unsigned style);

// Installs the handler that shows boxes from now on and answers the previous
// one; an empty handler restores the default.
MJMessageBoxHandler MJSetMessageBoxHandler(MJMessageBoxHandler handler);
