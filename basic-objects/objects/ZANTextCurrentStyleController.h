#pragma once
// The format toolbar while no text is edited: it shows and changes the
// styles new text starts with ("Text Options"). Such changes are not
// undoable and do not change the project.

#include "text/MJATextFormatEditController.h"
#include "ui/MJUINotificationTarget.h"

class ZANTextCurrentStyleController : public MJATextFormatEditController,
                                      public MJUINotificationTarget
{
public:
    ZANTextCurrentStyleController();
    ~ZANTextCurrentStyleController() override;

    // The option set's own style objects, not copies.
    MJAutoInterface2<MJATextItemStyle> GetItemStyle() override;
    MJAutoInterface2<MJATextParagraphStyle> GetParagraphStyle() override;
    // Only what the style marks valid changes in the defaults.
    void ChangetItemStyle(MJAutoInterface2<MJATextItemStyle> style) override;
    void ChangeParagraphStyle(MJAutoInterface2<MJATextParagraphStyle> style) override;
    void TextFormatSetFocus() override {}

    // The format toolbar's events.
    bool ProcessUINotification(MJUIEventNotification* notification) override;
};
