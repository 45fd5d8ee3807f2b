#pragma once
// Inside the desktop back-end: the desktop's clipboard (Qt's), which our
// clipboard shares plain text and rich text ("text/rtf") with.

#include <memory>

#include "platform/gui/MJClipboard.h"

class MJDesktopClipboard
{
public:
    // Needs Qt's application object. Text that another program left on the
    // desktop's clipboard before we started counts as new.
    MJDesktopClipboard();
    ~MJDesktopClipboard();

    void Publish(const MJClipboardText& content);
    // False when no other program changed the desktop's clipboard since the
    // last publish or take.
    bool TakeForeign(MJClipboardText& content);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
