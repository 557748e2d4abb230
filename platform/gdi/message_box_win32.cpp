// SPDX-License-Identifier: MIT
// Message boxes on Windows. A host sees the real modal box. Tests take the messages
// instead: in process through setMessageSink, or, for a test host that only loads the
// DLL, by naming a file in HARLUNE_MESSAGE_LOG (read at the first message), to which
// each message is appended as one line: type, language, caption and text, tab-separated.
#include "platform/draw/message_box.h"

#include "platform/codepage.h"

#include <windows.h>

#include <cstdio>
#include <mutex>
#include <string>

namespace platform {
namespace {

struct SinkSlot {
    std::mutex lock;
    MessageSink sink = nullptr;
    void* context = nullptr;
    bool logRead = false;
    std::string logPath;
};

SinkSlot& slot() {
    static SinkSlot s;
    return s;
}

struct OwnerSearch {
    DWORD process;
    HWND found;
};

BOOL CALLBACK considerWindow(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<OwnerSearch*>(param);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != search->process || !IsWindowVisible(window) || GetWindow(window, GW_OWNER))
        return TRUE;
    search->found = window;
    return FALSE;
}

// The host's main window: its first visible top-level window without an owner.
HWND hostMainWindow() {
    OwnerSearch search{GetCurrentProcessId(), nullptr};
    EnumWindows(considerWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace

void setMessageSink(MessageSink sink, void* context) {
    SinkSlot& s = slot();
    std::lock_guard<std::mutex> hold(s.lock);
    s.sink = sink;
    s.context = context;
}

void showMessage(const char* captionGbk, const char* textGbk, bool errorIcon) {
    const UINT type = errorIcon ? MB_OK | MB_ICONERROR : MB_OK;
    const WORD language = errorIcon ? MAKELANGID(LANG_ENGLISH, SUBLANG_NEUTRAL) : 0;
    MessageSink sink;
    void* context;
    std::string logPath;
    {
        SinkSlot& s = slot();
        std::lock_guard<std::mutex> hold(s.lock);
        if (!s.logRead) {
            char path[MAX_PATH];
            DWORD n = GetEnvironmentVariableA("HARLUNE_MESSAGE_LOG", path, sizeof path);
            if (n > 0 && n < sizeof path) s.logPath.assign(path, n);
            s.logRead = true;
        }
        sink = s.sink;
        context = s.context;
        logPath = s.logPath;
    }
    if (sink || !logPath.empty()) {
        std::string caption = captionGbk ? gbkToUtf8(captionGbk) : std::string();
        std::string text = textGbk ? gbkToUtf8(textGbk) : std::string();
        if (sink) {
            sink(caption.c_str(), text.c_str(), context);
            return;
        }
        if (FILE* log = std::fopen(logPath.c_str(), "ab")) {
            std::fprintf(log, "0x%x\t%u\t%s\t%s\n", type, language, caption.c_str(), text.c_str());
            std::fclose(log);
        }
        return;
    }
    MessageBoxExA(hostMainWindow(), textGbk ? textGbk : "", captionGbk, type, language);
}

}  // namespace platform
