#include "dialog.h"

#include <array>
#include <string_view>
#include <vector>

#include "hex.h"

namespace {

constexpr DWORD kLayoutMs = 200;
constexpr int kMessageBoxTextId = 0xFFFF;

struct BoxSearch {
  DWORD processId = 0;
  const char* title = nullptr;
  bool boxesOnly = true;
  HWND box = nullptr;
};

std::string WindowText(HWND window) {
  std::string text(GetWindowTextLengthA(window) + 1, '\0');
  text.resize(GetWindowTextA(window, text.data(), static_cast<int>(text.size())));
  return text;
}

std::string ClassOf(HWND window) {
  std::array<char, 256> name = {};
  GetClassNameA(window, name.data(), static_cast<int>(name.size()));
  return name.data();
}

// The title, or where it ends in "*", the text before that, starts the window's text.
bool TitleMatches(const std::string& text, std::string_view title) {
  if (title.ends_with('*')) {
    title.remove_suffix(1);
    return text.starts_with(title);
  }
  return text == title;
}

BOOL CALLBACK MatchBox(HWND window, LPARAM context) {
  auto* search = reinterpret_cast<BoxSearch*>(context);  // NOLINT(performance-no-int-to-ptr)
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if ((search->processId == 0 || owner == search->processId) &&
      (search->title == nullptr || TitleMatches(WindowText(window), search->title)) &&
      IsWindowVisible(window) != FALSE && (!search->boxesOnly || ClassOf(window) == "#32770")) {
    search->box = window;
    return FALSE;
  }
  return TRUE;
}

BOOL CALLBACK CollectButtons(HWND child, LPARAM context) {
  if (ClassOf(child) == "Button" && IsWindowVisible(child) != FALSE) {
    auto* buttons =
        reinterpret_cast<std::vector<std::string>*>(context);  // NOLINT(performance-no-int-to-ptr)
    buttons->push_back(WindowText(child));
  }
  return TRUE;
}

std::string JsonString(const std::string& bytes) { return "\"" + ToHex(bytes) + "\""; }

bool OwnerIsRunning(HWND box) {
  DWORD owner = 0;
  GetWindowThreadProcessId(box, &owner);
  HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, owner);
  if (process == nullptr) {
    return false;
  }
  const bool running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
  CloseHandle(process);
  return running;
}

}  // namespace

HWND FindMessageBox(DWORD processId, const char* title, bool boxesOnly) {
  BoxSearch search;
  search.processId = processId;
  search.title = title;
  search.boxesOnly = boxesOnly;
  EnumWindows(MatchBox, reinterpret_cast<LPARAM>(&search));
  return search.box;
}

std::string AnswerMessageBox(HWND box, int pressed) {
  Sleep(kLayoutMs);  // let the box finish laying out its controls
  std::vector<std::string> buttons;
  EnumChildWindows(box, CollectButtons, reinterpret_cast<LPARAM>(&buttons));
  std::string buttonList;
  for (const std::string& button : buttons) {
    buttonList += (buttonList.empty() ? "" : ", ") + JsonString(button);
  }
  std::string json = "{\"title\": " + JsonString(WindowText(box)) +
                     ", \"text\": " + JsonString(WindowText(GetDlgItem(box, kMessageBoxTextId))) +
                     ", \"buttons\": [" + buttonList +
                     "], \"process_running\": " + (OwnerIsRunning(box) ? "true" : "false") + "}";
  if (pressed == kCloseWindow) {
    PostMessageA(box, WM_CLOSE, 0, 0);
  } else if (pressed != 0) {
    SendMessageA(GetDlgItem(box, pressed), BM_CLICK, 0, 0);
  }
  return json;
}
