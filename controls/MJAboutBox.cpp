/*
 * Lays out a dialog in two stages: a template, registered once, supplies the title and OK, and the
 * detail rows and credits pane are created as child windows when the dialog initialises. The
 * setters and AddDetail just store text, which OnInitDialog reads, so title, details and credits
 * must be given before the dialog opens. Positions are written in dialog units and mapped to
 * pixels, with the rows stacked downward and the credits taking what height is left.
 */
#include "controls/MJAboutBox.h"

#include <memory>

#include "controls/MJBigTextStatic.h"
#include "controls/MJTextPane.h"
#include "platform/controls/MJButtonMessages.h"
#include "platform/controls/MJStatic.h"
#include "platform/controls/MJStaticMessages.h"
#include "platform/os/MJOSModule.h"

namespace
{
const MJOSModule& AboutModule()
{
    static const MJOSModule module("MJAControlsAboutBox");
    return module;
}

// The frame and the fixed parts; rows and credits are placed when it opens.
const MJOSModule& RegisteredModule()
{
    // The constructor calls this while initialising its base, so the template and the title's
    // window class are registered before the dialog needs them; the flag makes later boxes reuse
    // them.
    static bool registered = false;
    if (!registered)
    {
        registered = true;
        MJBigTextStatic::RegisterControlClass();
        MJDialogResource resource;
        resource.id = MJAboutBox::TemplateId;
        resource.style =
            MJWS::Popup | MJWS::Caption | MJWS::SysMenu | MJDS::ModalFrame | MJDS::Center;
        resource.cx = 240;
        resource.cy = 200;
        resource.controls.push_back(
            {MJBigTextStatic::ClassName, "", MJAboutBox::TitleId, MJWS::Visible, 7, 7, 226, 18});
        resource.controls.push_back({"Button", "OK", MJDialog::IdOK,
                                     MJWS::Visible | MJWS::TabStop | MJBS::DefPushButton, 183, 179,
                                     50, 14});
        MJAddDialogResource(AboutModule(), resource);
    }
    return AboutModule();
}
} // namespace

MJAboutBox::MJAboutBox(MJWnd* parent) : MJDialogWnd(RegisteredModule(), TemplateId, parent) {}

MJAboutBox::~MJAboutBox() = default;

void MJAboutBox::AddDetail(const MJString& label, const MJString& value, int style)
{
    m_details.push_back({label, value, style});
}

bool MJAboutBox::OnInitDialog()
{
    SetWindowText("About " + std::string(static_cast<const char*>(m_title)));
    if (MJWnd* title = GetDlgItem(TitleId))
        title->SetWindowText(static_cast<const char*>(m_title));
    // Rows of an earlier opening go first, since ids are handed out again from FirstDetailId.
    m_rows.clear();
    // One sample row, 30 to 40 in dialog units, gives the first row's top and the pixel height all
    // rows share.
    MJDrawRect row(7, 30, 226, 40);
    MapDialogRect(row);
    const int rowHeight = row.Height();
    MJDrawRect labels(7, 0, 80, 0);
    MapDialogRect(labels);
    MJFontDesc desc = GetDialogFont().GetDesc();
    desc.weight = 700;
    // Labels receive this font by address, so it is a member that outlasts this function.
    m_bold = MJFont(desc);
    unsigned id = FirstDetailId;
    int top = row.top;
    for (const Detail& detail : m_details)
    {
        // Each detail uses two ids: the first row gets 1100 and 1101, the second 1102 and 1103.
        auto label = std::make_unique<MJStatic>();
        auto value = std::make_unique<MJStatic>();
        label->Create(static_cast<const char*>(detail.label), MJWS::Visible | MJSS::NoPrefix,
                      MJDrawRect(labels.left, top, labels.right, top + rowHeight), this, id++);
        value->Create(static_cast<const char*>(detail.value), MJWS::Visible | MJSS::NoPrefix,
                      MJDrawRect(labels.right, top, row.right, top + rowHeight), this, id++);
        label->SetFont(detail.style == DetailHeading ? &m_bold : &GetDialogFont(), false);
        value->SetFont(&GetDialogFont(), false);
        m_rows.push_back(std::move(label));
        m_rows.push_back(std::move(value));
        top += rowHeight;
    }
    // The credits fill the room left above OK.
    MJDrawRect below(7, 0, 226, 172);
    MapDialogRect(below);
    auto pane = std::make_unique<MJTextPane>();
    pane->SetText(static_cast<const char*>(m_credits));
    // When the rows leave no height, the pane keeps its text but gets no window.
    if (below.bottom > top + 4)
        pane->Create(MJWS::Visible | MJWS::Border,
                     MJDrawRect(below.left, top + 4, below.right, below.bottom), this, CreditsId);
    m_creditsPane = std::move(pane);
    return MJDialogWnd::OnInitDialog();
}
