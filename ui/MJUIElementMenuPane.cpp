/*
 * Lays out, draws and tracks the window of an open menu. Create runs the menu's handlers, then
 * BuildItems copies what they left into pane items, and painting and hit testing work from that
 * copy. Mouse and key input goes first to the open sub-menu or drop-down, and this pane acts only
 * on what that one refuses. A choice is merely recorded; the caller sees it through IsTrackingDone
 * and sends it with DoTrackingNotification. Handlers can delete the menu, and the pane with it, so
 * code that runs them checks that both are still there before touching members again.
 */
#include "ui/MJUIElementMenuPane.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "controls/MJControlDraw.h"
#include "platform/draw/MJDC.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJMessageQueue.h"
#include "platform/gui/MJObjectAlive.h"
#include "platform/gui/MJPaintDC.h"
#include "platform/gui/MJVirtualKeys.h"
#include "platform/gui/MJWindowManager.h"
#include "platform/os/MJOSText.h"
#include "ui/MJUIAcceleratorTable.h"
#include "ui/MJUIElementCommand.h"
#include "ui/MJUIElementDropDown.h"
#include "ui/MJUIElementMenu.h"
#include "ui/MJUIManager.h"
#include "ui/MJUIStatusBar.h"

namespace
{
// The open sub-menu or drop-down is forgotten once the menu no longer holds
// it at its item: a handler may delete it as it opens, or later while the
// pane is open. Every way in looks first.
bool HoldsPopup(const MJUIElementMenu* menu, int index, const MJUIPopup* popup)
{
    // The popup pointer may belong to an object already deleted, so it is only compared and never
    // dereferenced. Both results are first converted to MJUIPopup, so that the comparison is
    // between pointers to the same base class.
    const MJUIPopup* subMenu = menu->GetMenu(index);
    const MJUIPopup* dropDown = menu->GetDropDown(index);
    return popup != nullptr &&
           ((subMenu != nullptr && subMenu == popup) || (dropDown != nullptr && dropDown == popup));
}

// Pointer and index are cleared together, so an index of -1 goes with having no open popup. The
// popup is not hidden here, because it may no longer exist.
void ForgetGonePopup(const MJUIElementMenu* menu, MJUIPopup*& popup, int& index)
{
    if (popup == nullptr || HoldsPopup(menu, index, popup))
        return;
    popup = nullptr;
    index = -1;
}

// Whether the pane outlived what its popup ran: it goes with its menu, or
// when the menu opens a new one.
bool StillOpen(const MJUIElementMenuPane* pane, const MJUIElementMenu* menu,
               const MJObjectAlive& menuAlive)
{
    // The order matters: the menu may be asked for its pane only once it is known to be alive. The
    // pane pointer may dangle here and is only compared.
    return menuAlive && menu->GetPane() == pane;
}

// The view borrows the string's characters, so it must not outlive the MJString or be used after
// that string changes.
std::string_view View(const MJString& text)
{
    return std::string_view(text, text.GetLength());
}

// Passes the length along, so a part cut from a longer string needs no terminating zero.
MJString FromView(std::string_view text)
{
    return MJString(text.data(), static_cast<int>(text.size()));
}

// Letters and digits of ASCII only: access keys are the keys' own codes,
// and a byte of a longer UTF-8 character (0x80 and above) is never one.
bool IsKeyCharacter(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Mnemonics are kept in upper case because the key codes of letters are those of 'A' to 'Z'. Other
// bytes, digits among them, come back unchanged.
unsigned char Upper(unsigned char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

// The length of the UTF-8 character that starts at byte i (1 for a byte that
// starts none).
std::size_t CharacterLength(std::string_view text, std::size_t i)
{
    // The lead byte gives the expected length and the following bytes must confirm it. For the
    // bytes C3 A9, C3 is below E0 and gives 2, and A9 masked with C0 is 80, so the answer is 2. A
    // stray continuation byte is below C0 and counts as 1.
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // A character cut off by the end of the text counts as one byte, which keeps the loop below
    // from reading past the end.
    if (i + length > text.size())
        return 1;
    for (std::size_t k = 1; k < length; ++k)
    {
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
            return 1;
    }
    return length;
}

} // namespace

// The menu is not owned. The arrow column's width is read once, so layout and painting use the
// same value.
MJUIElementMenuPane::MJUIElementMenuPane(MJUIElementMenu* menu)
    : m_menu(menu), m_arrowColumnWidth(MJGetSystemMetric(MJSysMetric::CxMenuCheck))
{
}

MJUIElementMenuPane::~MJUIElementMenuPane()
{
    // The window goes with its object; its timer and status level with it.
    DestroyWindow();
}

void MJUIElementMenuPane::RegisterPaneClass()
{
    // The initialiser of a function's static variable runs once, so opening further panes does not
    // register the class again.
    static const bool registered = []
    {
        MJWindowClass windowClass;
        windowClass.name = ClassName;
        MJWindowManager::RegisterClass(windowClass);
        return true;
    }();
    (void)registered;
}

bool MJUIElementMenuPane::Create()
{
    // The handlers fill and update the menu before anything is read from it.
    // Any of them may delete the menu, and this pane with it.
    MJUIElementMenu* menu = m_menu;
    // Watches the menu through a local, because after a handler has run even m_menu may be gone
    // with the pane.
    MJObjectAlive alive(*menu);
    menu->Notify(MJUIEventNotification::EventMenuPopup);
    // The item count is read again on each round and the menu's life is tested before it, since an
    // element's handler may insert or delete items or delete the menu itself.
    for (int i = 0; alive && i < menu->GetTotalItems(); ++i)
    {
        if (MJUIElement* element = menu->GetElement(i))
            element->UpdateState();
    }
    // Nothing of this object may be touched on this path, since the pane may have been deleted
    // together with the menu.
    if (!alive)
        return false;
    BuildItems();

    RegisterPaneClass();
    const int frame = MJGetSystemMetric(MJSysMetric::CxDlgFrame);
    // The content size is that of the client area, so the frame is added on both sides: content
    // 200 wide with a frame of 3 needs a window 206 wide. The position is provisional; Place moves
    // the window before showing it.
    const MJDrawRect rect(0, 0, m_contentWidth + 2 * frame, m_contentHeight + 2 * frame);
    return CreateEx(MJWSEx::DlgModalFrame | MJWSEx::Topmost | MJWSEx::ToolWindow, ClassName,
                    ClassName, MJWS::Popup, rect, nullptr);
}

MJString MJUIElementMenuPane::GetKeyName(unsigned key)
{
    switch (key)
    {
    case MJVK::Tab:
        return "Tab";
    case MJVK::Return:
        return "Enter";
    case MJVK::Space:
        return "Space";
    case MJVK::Prior:
        return "Pg Up";
    case MJVK::Next:
        return "Pg Down";
    case MJVK::End:
        return "End";
    case MJVK::Home:
        return "Home";
    case MJVK::Left:
        return "Left";
    case MJVK::Up:
        return "Up";
    case MJVK::Right:
        return "Right";
    case MJVK::Down:
        return "Down";
    case MJVK::Insert:
        return "Insert";
    case MJVK::Delete:
        return "Del";
    default:
        break;
    }
    // Covers 24 consecutive function key codes: the code F1 + 4 gives 4 + 1 and so "F5".
    if (key >= MJVK::F1 && key <= MJVK::F1 + 23)
        return FromView("F" + std::to_string(key - MJVK::F1 + 1));
    // The character of the key's code, written as UTF-8 so that codes above
    // 127 still make a valid text.
    if (key == 0)
        return MJString();
    return FromView(MJOSText::EncodeUtf8(key));
}

// Appends a tab and the key's name, which BuildItems then splits off into the shortcut column:
// "Save" mapped to S with Ctrl becomes "Save\tCtrl+S". The first matching mapping wins, and
// without a table or a match the text stays as it was.
void MJUIElementMenuPane::AppendShortcutText(const MJUIElementCommand& command,
                                             MJString& text) const
{
    const MJUIAcceleratorTable* table = MJUIManager::GetAccelerationTable();
    if (table == nullptr)
        return;
    for (int i = 0; i < table->GetTotalKeyMappings(); ++i)
    {
        const MJUIAcceleratorTable::KeyMapping* mapping = table->GetKeyMapping(i);
        const MJUIElementCommand* mapped = mapping ? mapping->command.Get() : nullptr;
        // Both the id and the source must agree, as the same id may be used by commands of
        // different sources. Mappings without a command are passed over.
        if (mapped == nullptr || mapped->GetId() != command.GetId() ||
            !(mapped->GetSourceGUID() == command.GetSourceGUID()))
            continue;
        text += "\t";
        if (mapping->modifiers & MJUIAcceleratorTable::ModifierShift)
            text += "Shift+";
        if (mapping->modifiers & MJUIAcceleratorTable::ModifierCtrl)
            text += "Ctrl+";
        if (mapping->modifiers & MJUIAcceleratorTable::ModifierAlt)
            text += "Alt+";
        text += GetKeyName(mapping->key);
        return;
    }
}

// The position is a byte offset into the label, already without its "&". Only the left and right
// edges are set here, so BuildItems must have set the vertical ones before. With a position past
// the end, left keeps its value.
void MJUIElementMenuPane::SetMnemonicUnderline(PaneItem& item, int position,
                                               const MJFont& font) const
{
    const std::string_view label = View(item.label);
    const std::size_t p = static_cast<std::size_t>(position);
    if (p >= label.size())
        return;
    // The underline spans the whole character, however many bytes it takes.
    const std::size_t end = p + CharacterLength(label, p);
    const int textLeft = BitmapColumnWidth + TextGap;
    // Each edge is the width of the label up to that point. If the text before the character
    // measures 30 and the text including it 38, the line runs from textLeft + 30 to textLeft + 38.
    item.underline.left = textLeft + font.GetTextExtent(label.substr(0, p)).cx;
    item.underline.right = textLeft + font.GetTextExtent(label.substr(0, end)).cx;
}

// Makes exactly one pane item for each menu item, separators included, so that an index means the
// same item in m_items and in the menu. Tops and bottoms are fixed in the first loop. Right edges
// and shortcut positions wait for the second, because they depend on the widest item.
void MJUIElementMenuPane::BuildItems()
{
    m_items.clear();
    m_font = MJFont::DefaultGui();
    MJFontDesc boldDesc = m_font.GetDesc();
    boldDesc.weight = 700;
    m_boldFont = MJFont(boldDesc);

    const MJTextMetrics metrics = m_font.GetMetrics();
    // All items other than separators share one height, large enough for the text with its margins
    // and for a bitmap with its border.
    const int itemHeight = std::max(metrics.height + 2 * Margin, BitmapHeight + 2 * BitmapBorder);
    const int textLeft = BitmapColumnWidth + TextGap;

    int y = 0;
    int widest = 0;
    for (int i = 0; i < m_menu->GetTotalItems(); ++i)
    {
        auto item = std::make_unique<PaneItem>();
        MJUIElement* element = m_menu->GetElement(i);
        if (element == nullptr)
        {
            item->separator = true;
            item->rect = MJDrawRect(0, y, 0, y + SeparatorHeight);
            y += SeparatorHeight;
            m_items.push_back(std::move(item));
            continue;
        }

        MJString text = m_menu->GetItemSetText(i);
        item->bold = m_menu->GetItemBold(i);
        auto* command = m_menu->GetCommand(i);
        // A text that brings its own tab already names its shortcut, so the accelerator table is
        // asked only for commands without one.
        if (command != nullptr && View(text).find('\t') == std::string_view::npos)
            AppendShortcutText(*command, text);
        const MJFont& font = item->bold ? m_boldFont : m_font;
        const MJTextMetrics itemMetrics = font.GetMetrics();

        std::string label(View(text));
        const std::size_t tab = label.find('\t');
        int shortcutWidth = 0;
        if (tab != std::string::npos)
        {
            // The shortcut must be copied out before the label is cut at the tab, as the view
            // points into the label's own characters.
            item->shortcutText = FromView(std::string_view(label).substr(tab + 1));
            shortcutWidth = font.GetTextExtent(View(item->shortcutText)).cx;
            label.erase(tab);
        }
        int underlineAt = -1;
        const std::size_t amp = label.find('&');
        if (amp != std::string::npos)
        {
            // Only the first "&" is taken out, and the character after it moves into its place.
            // "Save &As" has it at 5, so the label becomes "Save As", the mnemonic 'A' and the
            // underline starts at byte 5.
            label.erase(amp, 1);
            // With the "&" at the very end there is no character after it. The added space gives
            // label[amp] something to read and the underline something to span.
            if (amp == label.size())
                label += ' ';
            item->mnemonic = Upper(static_cast<unsigned char>(label[amp]));
            underlineAt = static_cast<int>(amp);
        }
        item->label = FromView(label);
        item->labelPosition = MJDrawPoint(textLeft, y + Margin);
        // A left edge of -1 means that there is no underline; DrawItemText tests for it. The line
        // is one pixel high and lies just below the baseline of the item's own font.
        item->underline = MJDrawRect(-1, y + Margin + itemMetrics.ascent + 1, -1,
                                     y + Margin + itemMetrics.ascent + 2);
        if (underlineAt >= 0)
            SetMnemonicUnderline(*item, underlineAt, font);
        item->rect = MJDrawRect(0, y, 0, y + itemHeight);

        int width = font.GetTextExtent(label).cx;
        // Two line heights keep the label and the shortcut apart: a label of 60, a shortcut of 40
        // and a line height of 16 need 60 + 40 + 32 = 132.
        if (item->shortcutText.GetLength() != 0)
            width += shortcutWidth + 2 * metrics.height;
        widest = std::max(widest, width);
        // Holds only the negative width for now. The second loop adds the common right edge, which
        // aligns the shortcuts to the right: with a width of 40 and an edge at 200, x goes from
        // -40 to 160.
        item->shortcutPosition = MJDrawPoint(-shortcutWidth, item->labelPosition.y);

        item->disabled = !m_menu->GetItemEnabled(i);
        item->check = m_menu->GetItemChecked(i);
        const MJUIElementMenu::ItemType type = m_menu->GetItemType(i);
        item->hasPopup =
            type == MJUIElementMenu::ItemSubMenu || type == MJUIElementMenu::ItemDropDown;

        if (command != nullptr && command->GetTotalBitmapSizes() > 0)
        {
            MJAutoPtr2<MJBitmap> bitmap;
            // A command that yields no bitmap leaves item->bitmap null, and DrawItem then uses the
            // column for the check mark or leaves it blank.
            if (command->GetCommandBitmap(command->GetBitmapSize(0), bitmap) && bitmap)
            {
                if (item->disabled)
                {
                    auto disabled =
                        std::make_unique<MJBitmap>(bitmap->GetWidth() + 1, bitmap->GetHeight() + 1);
                    MJControlDraw::DrawDisableImage(*bitmap, *disabled);
                    // The item owns its image either way: the greyed copy made here, or the
                    // command's bitmap taken out of its holder below.
                    item->bitmap = std::move(disabled);
                }
                else
                    item->bitmap.reset(bitmap.Detach());
            }
        }

        y += itemHeight;
        m_items.push_back(std::move(item));
    }

    const int textRight = textLeft + widest;
    m_contentWidth = textLeft + widest + TextGap + m_arrowColumnWidth;
    m_contentHeight = y;
    for (std::unique_ptr<PaneItem>& item : m_items)
    {
        item->rect.right = m_contentWidth;
        if (!item->separator)
            item->shortcutPosition.x += textRight;
    }
    // Comes last because it reads the finished labels and completes underline rectangles whose
    // vertical edges are already set.
    if (m_menu->GetAutoGenerateShortCut())
        GenerateMnemonics();
}

void MJUIElementMenuPane::GenerateMnemonics()
{
    // Indexed by the byte's value as an unsigned number: labels are UTF-8,
    // and bytes above 127 must neither index below the table nor be
    // classified as letters.
    bool used[256] = {};
    auto take = [&used](PaneItem& item, unsigned char c)
    {
        item.mnemonic = c;
        used[c] = true;
    };
    // Keys given with "&" are reserved before any are generated, so a generated key cannot take
    // one of them. A later item with the same key is cleared and joins the passes below, and if it
    // gets a new key there, its underline moves to that character.
    for (std::unique_ptr<PaneItem>& item : m_items)
    {
        if (item->separator || item->mnemonic == 0)
            continue;
        if (used[item->mnemonic])
            item->mnemonic = 0; // the underline stays; the key is the first item's
        else
            used[item->mnemonic] = true;
    }
    // Three passes: the first character, the start of a word, any character.
    for (int pass = 0; pass < 3; ++pass)
    {
        // The pass is the outer loop, so a first letter of a later item goes before an inner
        // letter of an earlier one. For "Copy", "Cut" and "Close", the first pass gives C to
        // "Copy". The second finds no further words, and the third gives U to "Cut" and L to
        // "Close".
        for (std::unique_ptr<PaneItem>& item : m_items)
        {
            if (item->separator || item->mnemonic != 0 || item->label.GetLength() == 0)
                continue;
            const std::string_view label = View(item->label);
            const MJFont& font = item->bold ? m_boldFont : m_font;
            for (std::size_t i = 0; i < label.size(); ++i)
            {
                if (pass == 0 && i > 0)
                    break;
                if (pass == 1 && (i == 0 || label[i - 1] != ' '))
                    continue;
                const unsigned char c = static_cast<unsigned char>(label[i]);
                // A key is looked up in upper case, so 'c' and 'C' count as the same one. An item
                // whose letters and digits are all taken ends without a generated key.
                if (!IsKeyCharacter(c) || used[Upper(c)])
                    continue;
                take(*item, Upper(c));
                SetMnemonicUnderline(*item, static_cast<int>(i), font);
                break;
            }
        }
    }
}

MJDrawRect MJUIElementMenuPane::GetItemRect(int index) const
{
    // Item rectangles are in client coordinates and can be converted to the screen only while the
    // window exists; otherwise the answer is empty.
    if (index < 0 || index >= GetTotalItems() || !IsWindow())
        return MJDrawRect();
    return ClientToScreen(m_items[index]->rect);
}

void MJUIElementMenuPane::Show(const MJDrawPoint& point)
{
    Place(point, nullptr);
}

void MJUIElementMenuPane::Show(const MJDrawPoint& point, const MJDrawPoint& alternative)
{
    Place(point, &alternative);
}

void MJUIElementMenuPane::Place(const MJDrawPoint& point, const MJDrawPoint* alternative)
{
    // Clears what an earlier tracking left behind, so the pane does not appear with its tracking
    // already done or an old choice pending.
    m_trackingDone = false;
    m_chosenElement = nullptr;
    if (!IsWindow())
        return;
    // Moved while still hidden, so that it is not seen at its provisional position. It is then
    // shown without being activated, which leaves the focus where it was.
    MoveWindow(MJUIPlacePopupRect(GetWindowRect().Size(), point, alternative), true);
    ShowWindow(MJShow::ShowNA);
}

void MJUIElementMenuPane::Hide()
{
    ForgetGonePopup(m_menu, m_openPopup, m_openPopupIndex);
    // The timer has to stop before the window is destroyed, as StopHoverTimer kills it only while
    // there is a window.
    StopHoverTimer();
    if (m_openPopup != nullptr)
        m_openPopup->HidePopup();
    if (IsWindow())
    {
        ShowWindow(MJShow::Hide);
        DestroyWindow();
    }
}

bool MJUIElementMenuPane::IsTrackingDone()
{
    // An end of tracking in the open popup counts for this pane too, so asking the top pane covers
    // the whole chain.
    ForgetGonePopup(m_menu, m_openPopup, m_openPopupIndex);
    if (m_openPopup != nullptr && m_openPopup->IsTrackingDone())
        return true;
    return m_trackingDone;
}

void MJUIElementMenuPane::DoTrackingNotification()
{
    ForgetGonePopup(m_menu, m_openPopup, m_openPopupIndex);
    if (m_openPopup != nullptr && m_openPopup->IsTrackingDone())
    {
        // Forgotten first: what the notification runs may open it again.
        MJUIPopup* popup = m_openPopup;
        m_openPopup = nullptr;
        m_openPopupIndex = -1;
        popup->DoTrackingNotification();
        return;
    }
    if (m_chosenElement != nullptr)
    {
        // Taken out of the member first, so the choice is sent only once. The handler may delete
        // the pane, so nothing may touch members after Notify. After a dismissal the pointer is
        // null and nothing is sent.
        MJUIElement* chosen = m_chosenElement;
        m_chosenElement = nullptr;
        chosen->Notify(MJUIEventNotification::EventCommand);
    }
}

MJString MJUIElementMenuPane::GetStatusMessage()
{
    ForgetGonePopup(m_menu, m_openPopup, m_openPopupIndex);
    if (m_openPopup != nullptr)
    {
        // The innermost message wins; this pane's hot item speaks only when the open popup has
        // nothing to say.
        MJString message = m_openPopup->GetStatusMessage();
        if (message.GetLength() != 0)
            return message;
    }
    if (MJUIElement* element = m_menu->GetElement(m_hotIndex))
        return element->GetElementDescriptionText();
    return MJString();
}

// Tracking.

int MJUIElementMenuPane::ItemFromPoint(const MJDrawPoint& screenPoint) const
{
    if (!IsWindow() || !GetWindowRect().Contains(screenPoint))
        return -1;
    const MJDrawPoint client = ScreenToClient(screenPoint);
    // A point on the frame lies in the window but on no item. It yields -1 here, although
    // ProcessMouseDown still counts it as inside the menu.
    if (!GetClientRect().Contains(client))
        return -1;
    for (int i = 0; i < GetTotalItems(); ++i)
    {
        if (m_items[i]->rect.Contains(client))
            return i;
    }
    return -1;
}

// Accepts an index of -1, so m_hotIndex can be passed without a test. Items with a popup are
// opened instead of chosen.
bool MJUIElementMenuPane::IsChoosable(int index) const
{
    if (index < 0 || index >= GetTotalItems())
        return false;
    const PaneItem& item = *m_items[index];
    return !item.separator && !item.hasPopup && !item.disabled;
}

// Only records the choice. The element is not owned and is notified later by
// DoTrackingNotification, once the caller has seen that tracking is done.
void MJUIElementMenuPane::Choose(int index)
{
    m_trackingDone = true;
    m_chosenElement = m_menu->GetElement(index);
}

// Moves the highlight, shows the item's description in the status bar and repaints at once. Only
// the mouse starts the hover timer; with the keys a popup opens on Enter, Right or an access key.
void MJUIElementMenuPane::SetHotItem(int index, bool fromMouse)
{
    ForgetGonePopup(m_menu, m_openPopup, m_openPopupIndex);
    m_hotIndex = index;
    if (fromMouse && index >= 0 && index < GetTotalItems())
    {
        const PaneItem& item = *m_items[index];
        if (item.hasPopup)
        {
            // Back on the item whose popup is open: nothing to open, and the
            // pending close is called off.
            if (m_openPopup != nullptr && index == m_openPopupIndex)
                StopHoverTimer();
            else
                StartHoverTimer(true, index);
        }
        else if (!item.separator)
        {
            // Resting on a plain item closes the open popup after the delay. With none open, a
            // pending opening is called off instead. A separator leaves a running timer as it is.
            if (m_openPopup != nullptr)
                StartHoverTimer(false, index);
            else
                StopHoverTimer();
        }
    }
    if (MJUIStatusBar* bar = MJUIManager::GetStatusBar())
    {
        MJUIElement* element = m_menu->GetElement(index);
        bar->SetStatusMessage(element ? element->GetElementDescriptionText() : MJString(),
                              m_statusMessageLevel);
    }
    if (IsWindow())
    {
        InvalidateRect(nullptr, false);
        UpdateWindow();
    }
}

void MJUIElementMenuPane::StartHoverTimer(bool opens, int index)
{
    // The same request does not restart the delay. A different one replaces the running timer, so
    // at most one is pending.
    if (m_hoverTimerId != 0 && m_hoverTimerIndex == index && m_hoverTimerOpens == opens)
        return;
    StopHoverTimer();
    if (!IsWindow())
        return;
    m_hoverTimerId = MJMessageQueue::SetTimer(this, HoverTimerId, HoverDelay);
    m_hoverTimerIndex = index;
    m_hoverTimerOpens = opens;
}

void MJUIElementMenuPane::StopHoverTimer()
{
    if (m_hoverTimerId != 0 && IsWindow())
        MJMessageQueue::KillTimer(this, m_hoverTimerId);
    m_hoverTimerId = 0;
    m_hoverTimerIndex = -1;
    m_hoverTimerOpens = false;
}

bool MJUIElementMenuPane::OpenSubPopup(int index)
{
    ForgetGonePopup(m_menu, m_openPopup, m_openPopupIndex);
    // A disabled item is refused before the open popup is closed, so hovering over it leaves that
    // popup alone.
    if (index < 0 || index >= GetTotalItems() || m_items[index]->disabled)
        return false;
    if (m_openPopup != nullptr)
        CloseSubPopup();
    if (!m_items[index]->hasPopup)
        return false;
    MJUIPopup* popup = nullptr;
    if (MJUIElementMenu* subMenu = m_menu->GetMenu(index))
        popup = subMenu;
    else if (MJUIElementDropDown* dropDown = m_menu->GetDropDown(index))
        popup = dropDown;
    if (popup == nullptr)
        return false;
    // Recorded before it is shown, so that whatever runs inside ShowPopup already finds it as the
    // open popup, for instance Hide.
    m_openPopup = popup;
    m_openPopupIndex = index;
    const MJDrawRect rect = GetItemRect(index);
    // The keys stay with the pane that has them (the top pane of a tracked
    // chain), which offers them down the chain: a popup that shows itself
    // activated (a drop-down's) must not take them away.
    MJWnd* focus = MJWindowManager::GetFocus();
    // Keeps the handle and not the pointer, since the focused window may be destroyed while the
    // popup opens. It is looked up again afterwards.
    const MJWindowHandle focusHandle = focus ? focus->GetHandle() : 0;
    MJUIElementMenu* menu = m_menu;
    MJObjectAlive menuAlive(*menu);
    // Offers the item's top right corner first and its top left corner as the alternative.
    popup->ShowPopup(MJDrawPoint(rect.right, rect.top), MJDrawPoint(rect.left, rect.top));
    // Its handlers ran: the pane may be gone with its menu, or closed (the
    // tracking ended, the popup was deleted). A popup that still opened
    // then closes again: nobody tracks it.
    if (!StillOpen(this, menu, menuAlive))
    {
        // Only locals are used here, as this object may be gone. The popup is touched only if the
        // menu lives and still holds it at that item.
        if (menuAlive && HoldsPopup(menu, index, popup))
            popup->HidePopup();
        // True is answered even when the pane has been deleted, so a caller must return without
        // using its members after this call.
        return true;
    }
    ForgetGonePopup(m_menu, m_openPopup, m_openPopupIndex);
    // The pane object may survive while its window was closed by a handler. The popup must then
    // not stay open on its own.
    if (m_openPopup == popup && !IsWindow())
        CloseSubPopup();
    MJWnd* keys = MJWnd::FromHandle(focusHandle);
    // The focus is given back only to a menu pane. If another kind of window had it before, it is
    // left where it is now.
    if (keys != nullptr && keys != MJWindowManager::GetFocus() &&
        dynamic_cast<MJUIElementMenuPane*>(keys) != nullptr)
        keys->SetFocus();
    return true;
}

void MJUIElementMenuPane::CloseSubPopup()
{
    ForgetGonePopup(m_menu, m_openPopup, m_openPopupIndex);
    MJUIPopup* popup = m_openPopup;
    // Forgotten before it is hidden, so that code run by HidePopup finds no open popup here and
    // cannot close it a second time.
    m_openPopup = nullptr;
    m_openPopupIndex = -1;
    if (popup != nullptr)
        popup->HidePopup();
}

// Puts the highlight back on the item whose popup has just handled the input. If the pointer
// crosses item 3 on its way from item 2 into the sub-menu of 2, item 3 becomes hot and a timer
// starts. The move inside the sub-menu then stops the timer and makes 2 hot again. Without an open
// popup the hot index becomes -1.
void MJUIElementMenuPane::SyncHotItem()
{
    ForgetGonePopup(m_menu, m_openPopup, m_openPopupIndex);
    StopHoverTimer();
    if (m_hotIndex != m_openPopupIndex)
    {
        m_hotIndex = m_openPopupIndex;
        if (IsWindow())
        {
            InvalidateRect(nullptr, false);
            UpdateWindow();
        }
    }
}

// The open popup is asked first, as it may lie over this pane. The answer tells whether the point
// belongs to the chain at all; nothing is chosen until the button goes up.
bool MJUIElementMenuPane::ProcessMouseDown(const MJDrawPoint& screenPoint)
{
    ForgetGonePopup(m_menu, m_openPopup, m_openPopupIndex);
    MJUIElementMenu* menu = m_menu;
    MJObjectAlive menuAlive(*menu);
    if (m_openPopup != nullptr && m_openPopup->ProcessMouseDown(screenPoint))
    {
        if (StillOpen(this, menu, menuAlive))
            SyncHotItem();
        return true;
    }
    return IsWindow() && GetWindowRect().Contains(screenPoint);
}

bool MJUIElementMenuPane::ProcessMouseUp(const MJDrawPoint& screenPoint)
{
    ForgetGonePopup(m_menu, m_openPopup, m_openPopupIndex);
    MJUIElementMenu* menu = m_menu;
    MJObjectAlive menuAlive(*menu);
    if (m_openPopup != nullptr && m_openPopup->ProcessMouseUp(screenPoint))
    {
        if (StillOpen(this, menu, menuAlive))
            SyncHotItem();
        return true;
    }
    if (ItemFromPoint(screenPoint) < 0)
        return false;
    // No hot item (the pointer has not moved here since the pane opened):
    // nothing is chosen.
    if (IsChoosable(m_hotIndex))
        Choose(m_hotIndex);
    return true;
}

bool MJUIElementMenuPane::ProcessMouseMove(const MJDrawPoint& screenPoint)
{
    ForgetGonePopup(m_menu, m_openPopup, m_openPopupIndex);
    MJUIElementMenu* menu = m_menu;
    MJObjectAlive menuAlive(*menu);
    if (m_openPopup != nullptr && m_openPopup->ProcessMouseMove(screenPoint))
    {
        if (StillOpen(this, menu, menuAlive))
            SyncHotItem();
        return true;
    }
    const int index = ItemFromPoint(screenPoint);
    if (index < 0)
        return false;
    // Acting only on a change spares a repaint and leaves the hover timer alone while the pointer
    // moves within one item.
    if (index != m_hotIndex)
        SetHotItem(index, true);
    return true;
}

// Answers false for a key it has no use for, which hands the key back to the pane above. With
// panes A, B and C open in a chain, C refuses Escape and B closes C and answers true, so each
// press closes one level.
bool MJUIElementMenuPane::ProcessKeyDown(int key)
{
    ForgetGonePopup(m_menu, m_openPopup, m_openPopupIndex);
    StopHoverTimer();
    MJUIElementMenu* menu = m_menu;
    MJObjectAlive menuAlive(*menu);
    if (m_openPopup != nullptr && m_openPopup->ProcessKeyDown(key))
    {
        if (StillOpen(this, menu, menuAlive))
            SyncHotItem();
        return true;
    }
    const int count = GetTotalItems();
    const bool hotValid = m_hotIndex >= 0 && m_hotIndex < count;
    switch (key)
    {
    case MJVK::Return:
        if (IsChoosable(m_hotIndex))
        {
            Choose(m_hotIndex);
            return true;
        }
        if (m_openPopup == nullptr && hotValid && m_items[m_hotIndex]->hasPopup)
        {
            OpenSubPopup(m_hotIndex);
            return true;
        }
        return false;
    case MJVK::Escape:
    case MJVK::Left:
        if (m_openPopup != nullptr)
        {
            CloseSubPopup();
            return true;
        }
        return false;
    case MJVK::Up:
    case MJVK::Down:
    {
        if (m_openPopup != nullptr || count == 0)
            return false;
        // Going up adds count - 1 instead of subtracting 1, so the remainder is never negative:
        // with 5 items and item 0 hot, (0 + 4) % 5 gives 4. Without a hot item, Down starts at the
        // first and Up at the last.
        const int step = key == MJVK::Down ? 1 : count - 1;
        int start = hotValid ? (m_hotIndex + step) % count : (key == MJVK::Down ? 0 : count - 1);
        int index = start;
        // Separators are skipped, disabled items are not. The counter ends the search in a menu of
        // nothing but separators, where the index falls back to the start.
        for (int visited = 0; visited < count && m_items[index]->separator; ++visited)
            index = (index + step) % count;
        if (m_items[index]->separator)
            index = start;
        SetHotItem(index, false);
        return true;
    }
    case MJVK::Right:
        if (m_openPopup == nullptr && hotValid && m_items[m_hotIndex]->hasPopup)
        {
            OpenSubPopup(m_hotIndex);
            return true;
        }
        return false;
    default:
        break;
    }
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))
    {
        for (int i = 0; i < count; ++i)
        {
            if (!m_items[i]->separator && m_items[i]->mnemonic == key)
            {
                // The key names an item of this pane, so the Enter that
                // follows must act on it and not on the open popup's hot
                // item: the item's own popup stays as it is, another goes.
                if (m_openPopup != nullptr && m_openPopupIndex == i)
                {
                    SyncHotItem();
                    return true;
                }
                if (m_openPopup != nullptr)
                    CloseSubPopup();
                // Enter then does what suits the item: chooses it or opens its popup. No popup is
                // open at this point, so the repeated call handles the key in this pane.
                m_hotIndex = i;
                return ProcessKeyDown(MJVK::Return);
            }
        }
    }
    return false;
}

// Window messages.

void MJUIElementMenuPane::MouseDown(MJDrawPoint client)
{
    // A press that no pane of the chain claims dismisses the menu: tracking ends with nothing
    // chosen.
    if (!ProcessMouseDown(ClientToScreen(client)))
    {
        m_trackingDone = true;
        m_chosenElement = nullptr;
    }
}

void MJUIElementMenuPane::OnLButtonDown(unsigned, MJDrawPoint point)
{
    MouseDown(point);
}

void MJUIElementMenuPane::OnRButtonDown(unsigned, MJDrawPoint point)
{
    MouseDown(point);
}

void MJUIElementMenuPane::OnLButtonUp(unsigned, MJDrawPoint point)
{
    ProcessMouseUp(ClientToScreen(point));
}

void MJUIElementMenuPane::OnRButtonUp(unsigned, MJDrawPoint point)
{
    ProcessMouseUp(ClientToScreen(point));
}

void MJUIElementMenuPane::OnMouseMove(unsigned, MJDrawPoint point)
{
    ProcessMouseMove(ClientToScreen(point));
}

void MJUIElementMenuPane::OnKeyDown(unsigned key, std::uint32_t)
{
    // Escape comes back refused when no popup is left to close, and then ends the tracking. Left
    // is refused in the same way but leaves the menu open.
    if (!ProcessKeyDown(static_cast<int>(key)) && key == MJVK::Escape)
    {
        m_trackingDone = true;
        m_chosenElement = nullptr;
    }
}

void MJUIElementMenuPane::OnSysKeyDown(unsigned key, std::uint32_t keyData)
{
    // Keys pressed with Alt held arrive as system keys. Treating them alike lets an access key
    // work with or without Alt.
    OnKeyDown(key, keyData);
}

void MJUIElementMenuPane::OnTimer(unsigned id)
{
    // A tick can still arrive after its timer was stopped; the id is 0 by then, and the tick goes
    // to the base class instead of opening or closing anything.
    if (id != HoverTimerId || m_hoverTimerId == 0)
    {
        MJTypedWnd::OnTimer(id);
        return;
    }
    // Copied first because StopHoverTimer resets both. Stopping the timer makes it fire once. The
    // popup call comes last, since the pane may be gone after it.
    const bool opens = m_hoverTimerOpens;
    const int index = m_hoverTimerIndex;
    StopHoverTimer();
    if (opens)
        OpenSubPopup(index);
    else
        CloseSubPopup();
}

void MJUIElementMenuPane::OnShowWindow(bool show, std::intptr_t reason)
{
    MJTypedWnd::OnShowWindow(show, reason);
    MJUIStatusBar* bar = MJUIManager::GetStatusBar();
    if (bar == nullptr)
        return;
    if (show)
    {
        // A level below 0 means that none is open, so showing the window again does not open a
        // second one.
        if (m_statusMessageLevel < 0)
            m_statusMessageLevel = bar->OpenMessageLevel();
    }
    else
        CloseStatusLevel();
}

void MJUIElementMenuPane::CloseStatusLevel()
{
    if (m_statusMessageLevel < 0)
        return;
    if (MJUIStatusBar* bar = MJUIManager::GetStatusBar())
        bar->CloseMessageLevel(m_statusMessageLevel);
    // Reset so that a second call does nothing: hiding the window and then destroying it both lead
    // here.
    m_statusMessageLevel = -1;
}

void MJUIElementMenuPane::OnDestroy()
{
    // A window destroyed while shown is hidden without being told: the
    // level it opened is closed here instead.
    StopHoverTimer();
    CloseStatusLevel();
    MJTypedWnd::OnDestroy();
}

// Painting.

bool MJUIElementMenuPane::OnEraseBkgnd(MJDC&)
{
    return true; // every pixel is painted by the items
}

void MJUIElementMenuPane::OnPaint()
{
    MJPaintDC dc(*this);
    Paint(dc);
}

void MJUIElementMenuPane::Paint(MJDC& dc)
{
    const MJFont previous = dc.SelectFont(m_font);
    for (int i = 0; i < GetTotalItems(); ++i)
        DrawItem(dc, i);
    // Below the items (a pane made wider or taller than its content).
    const MJDrawRect client = GetClientRect();
    if (client.bottom > m_contentHeight)
        dc.FillSolidRect(MJDrawRect(0, m_contentHeight, client.right, client.bottom),
                         MJGetSysColour(MJSysColour::BtnFace));
    dc.SelectFont(previous);
}

void MJUIElementMenuPane::DrawGlyph(MJDC& dc, const MJDrawRect& column, MJSymbolGlyph glyph,
                                    MJColour text, MJColour background)
{
    const MJFont symbols = MJFont::FromPointSize(100, "Marlett");
    const MJFont previous = dc.SelectFont(symbols);
    // Text output takes a string, so the glyph's single character gets a terminating zero.
    const char character[2] = {static_cast<char>(glyph), 0};
    const MJDrawSize extent = dc.GetTextExtent(character);
    // Centres the glyph in its column: a glyph 12 wide in a column of 20 starts 4 pixels in.
    const int x = column.left + (column.Width() - extent.cx) / 2;
    const int y = column.top + (column.Height() - extent.cy) / 2;
    dc.SetTextColour(text);
    dc.SetBkColour(background);
    // The opaque option fills the whole column with the background colour before the glyph is
    // drawn, so callers need no fill of their own.
    dc.ExtTextOut(x, y, MJTextOut::Opaque | MJTextOut::Clipped, &column, character);
    dc.SelectFont(previous);
}

// A null background draws the text alone over what is already there. The offset shifts the text
// and underline but not the rectangles, so the filled area stays the same.
void MJUIElementMenuPane::DrawItemText(MJDC& dc, const PaneItem& item, MJColour text,
                                       const MJColour* background, int offset)
{
    const MJFont previous = dc.SelectFont(item.bold ? m_boldFont : m_font);
    const int textRight = item.rect.right - m_arrowColumnWidth;
    const bool hasShortcut = item.shortcutText.GetLength() != 0;
    // The label's area ends where the shortcut's begins, and that one ends at the arrow column.
    // Together they leave no gap when drawn opaque, and a label cannot run into the shortcut.
    const MJDrawRect labelRect(item.rect.left + BitmapColumnWidth, item.rect.top,
                               hasShortcut ? item.shortcutPosition.x : textRight, item.rect.bottom);
    unsigned options = MJTextOut::Clipped;
    dc.SetTextColour(text);
    if (background != nullptr)
    {
        dc.SetBkColour(*background);
        dc.SetBkMode(MJBkMode::Opaque);
        options |= MJTextOut::Opaque;
    }
    else
        dc.SetBkMode(MJBkMode::Transparent);
    dc.ExtTextOut(item.labelPosition.x + offset, item.labelPosition.y + offset, options, &labelRect,
                  View(item.label));
    if (hasShortcut)
    {
        const MJDrawRect shortcutRect(item.shortcutPosition.x, item.rect.top, textRight,
                                      item.rect.bottom);
        dc.ExtTextOut(item.shortcutPosition.x + offset, item.shortcutPosition.y + offset, options,
                      &shortcutRect, View(item.shortcutText));
    }
    if (item.underline.left >= 0)
        dc.FillSolidRect(item.underline.Offset(offset, offset), text);
    // The mode is set back to opaque for the drawing that follows.
    dc.SetBkMode(MJBkMode::Opaque);
    dc.SelectFont(previous);
}

// Paints the bitmap column, the text and the arrow column side by side. Each has to be filled even
// when it has nothing to show, because the background is not erased beforehand and an old
// highlight would remain.
void MJUIElementMenuPane::DrawItem(MJDC& dc, int index)
{
    const PaneItem& item = *m_items[index];
    const MJColour face = MJGetSysColour(MJSysColour::BtnFace);
    const MJColour shadow = MJGetSysColour(MJSysColour::BtnShadow);
    const MJColour light = MJGetSysColour(MJSysColour::BtnHighlight);
    const MJColour highlight = MJGetSysColour(MJSysColour::Highlight);
    const MJColour windowText = MJGetSysColour(MJSysColour::WindowText);
    const MJDrawRect& r = item.rect;

    if (item.separator)
    {
        // Draws an etched line, dark above light. For a rectangle from 40 to 48, mid is 44: the
        // face colour fills 40 to 44, the shadow takes row 44, the light row 45 and the face the
        // rest.
        const int mid = (r.top + r.bottom) / 2;
        dc.FillSolidRect(MJDrawRect(r.left, r.top, r.right, mid), face);
        dc.FillSolidRect(MJDrawRect(r.left, mid, r.right, mid + 1), shadow);
        dc.FillSolidRect(MJDrawRect(r.left, mid + 1, r.right, mid + 2), light);
        dc.FillSolidRect(MJDrawRect(r.left, mid + 2, r.right, r.bottom), face);
        return;
    }

    const bool hot = index == m_hotIndex;
    const MJDrawRect column(r.left, r.top, r.left + BitmapColumnWidth, r.bottom);
    if (item.bitmap)
    {
        // With a bitmap the edge shows the state: sunken when checked, raised when hot, and drawn
        // in the face colour otherwise, which also wipes out an earlier edge.
        if (item.check != 0)
            dc.Draw3dRect(column, shadow, light);
        else if (hot && !item.disabled)
            dc.Draw3dRect(column, light, shadow);
        else
            dc.Draw3dRect(column, face, face);
        const MJDrawRect inside = column.Deflate(BitmapBorder, BitmapBorder);
        dc.FillSolidRect(inside, face);
        MJDC source;
        MJBitmap* bitmap = item.bitmap.get();
        source.SelectBitmap(bitmap);
        // Copies no more than fits inside the border, so a larger bitmap is cut off at the right
        // and bottom.
        dc.BitBlt(inside.left, inside.top, std::min(inside.Width(), bitmap->GetWidth()),
                  std::min(inside.Height(), bitmap->GetHeight()), &source, 0, 0, MJBltRop::SrcCopy);
        // Releases the item's bitmap from the temporary context, since it stays with the item for
        // the next painting.
        source.SelectBitmap(nullptr);
    }
    else if (item.check != 0)
    {
        if (hot)
            DrawGlyph(dc, column, MJSymbolGlyph::Check, light, highlight);
        else
            DrawGlyph(dc, column, MJSymbolGlyph::Check, windowText, face);
    }
    else
        dc.FillSolidRect(column, hot ? highlight : face);

    if (item.disabled && hot)
        DrawItemText(dc, item, face, &highlight, 0);
    else if (item.disabled)
    {
        // The raised look of disabled text takes two passes: a light copy one pixel down and to
        // the right that fills the background, then the dark text over it without a background. A
        // filled second pass would erase the first.
        DrawItemText(dc, item, light, &face, 1);
        DrawItemText(dc, item, shadow, nullptr, 0);
    }
    else if (hot)
        DrawItemText(dc, item, light, &highlight, 0);
    else
        DrawItemText(dc, item, windowText, &face, 0);

    const MJDrawRect arrow(r.right - m_arrowColumnWidth, r.top, r.right, r.bottom);
    if (item.hasPopup)
    {
        if (hot)
            DrawGlyph(dc, arrow, MJSymbolGlyph::RightArrow, light, highlight);
        else
            DrawGlyph(dc, arrow, MJSymbolGlyph::RightArrow, windowText, face);
    }
    else
        dc.FillSolidRect(arrow, hot ? highlight : face);
}
