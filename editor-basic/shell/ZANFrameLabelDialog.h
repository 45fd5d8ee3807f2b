#pragma once
// Frame Label: shows the label of one frame and sets the text typed on OK,
// one "Set Frame Label" step of the timeline's project (also when the text
// is unchanged; an empty text clears the label). A label another frame of the
// timeline has is refused with a message. Cancel changes nothing.

#include <string>

#include "MJUTIL/MJAutoInterface2.h"
#include "editor-core/model/ZANFrame.h"
#include "platform/gui/MJDialog.h"

class ZANFrameLabelDialog : public MJDialogWnd
{
public:
    static constexpr unsigned TemplateId = 1007;
    static constexpr unsigned LabelId = 1014;

    explicit ZANFrameLabelDialog(MJAutoInterface2<ZANFrame> frame, MJWnd* parent = nullptr);
    ~ZANFrameLabelDialog() override;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(MJDataExchange& exchange) override;
    void OnOK() override;
    void OnCancel() override;

private:
    MJAutoInterface2<ZANFrame> m_frame;
    std::string m_label;
};
