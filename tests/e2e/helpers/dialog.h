#pragma once

#include <windows.h>

#include <string>

// A visible message box (window class "#32770") of the process, or with the title, given; a zero
// process id or a null title matches any. Null when there is none.
HWND FindMessageBox(DWORD processId, const char* title);

// Reads the box as one JSON object (title, text and button captions in hex, and whether the
// process that shows it was still running), then presses its button of this id, OK unless given
// (none for 0).
std::string AnswerMessageBox(HWND box, int pressed = IDOK);
