// SPDX-License-Identifier: MIT
#include "platform/draw/message_box.h"

#include "platform/codepage.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace platform {
namespace {

struct SinkSlot {
    std::mutex lock;
    MessageSink sink = nullptr;
    void* context = nullptr;
};

SinkSlot& slot() {
    static SinkSlot s;
    return s;
}

}  // namespace

void setMessageSink(MessageSink sink, void* context) {
    SinkSlot& s = slot();
    std::lock_guard<std::mutex> hold(s.lock);
    s.sink = sink;
    s.context = context;
}

void showMessage(const char* captionGbk, const char* textGbk, bool) {
    std::string caption = captionGbk ? gbkToUtf8(captionGbk) : std::string();
    std::string text = textGbk ? gbkToUtf8(textGbk) : std::string();
    MessageSink sink;
    void* context;
    {
        SinkSlot& s = slot();
        std::lock_guard<std::mutex> hold(s.lock);
        sink = s.sink;
        context = s.context;
    }
    if (sink) {
        sink(caption.c_str(), text.c_str(), context);
        return;
    }
    // Messages end with a tab on purpose (the box shows it as space); trim it here.
    while (!text.empty() && (text.back() == '\t' || text.back() == '\n')) text.pop_back();
    if (caption.empty())
        std::fprintf(stderr, "%s\n", text.c_str());
    else
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
}

}  // namespace platform
