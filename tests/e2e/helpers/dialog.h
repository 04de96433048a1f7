#pragma once

#include <windows.h>

#include <string>

// A visible message box (window class "#32770", or any class unless `boxesOnly`) of the process,
// or with the title, given; a zero process id or a null title matches any, a title that ends in
// "*" any that starts with the text before it. Null when none is.
HWND FindMessageBox(DWORD processId, const char* title, bool boxesOnly = true);

// What AnswerMessageBox presses to close the window as its close box does.
inline constexpr int kCloseWindow = -1;

// Reads the box as one JSON object (title, text and button captions in hex, and whether the
// process that shows it was still running), then presses its button of this id, OK unless given
// (none for 0; kCloseWindow closes it).
std::string AnswerMessageBox(HWND box, int pressed = IDOK);
