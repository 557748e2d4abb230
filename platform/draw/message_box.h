// SPDX-License-Identifier: MIT
// The few error messages the forms show the user (MessageBoxExA with an OK button on
// Windows). Outside Windows there is nobody to click OK: the message goes to a sink
// that the host sets, by default standard error; it never waits.
#pragma once

namespace platform {

// captionGbk null: the platform's default caption. errorIcon: the stop icon.
void showMessage(const char* captionGbk, const char* textGbk, bool errorIcon);

// The sink receives UTF-8 texts; caption is "" for the default caption.
using MessageSink = void (*)(const char* caption, const char* text, void* context);
// A null sink restores standard error. The sink is called on the drawing thread.
void setMessageSink(MessageSink sink, void* context);

}  // namespace platform
