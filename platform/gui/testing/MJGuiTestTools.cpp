/*
 * Sends input to windows, records what a parent window is told, and compares or lays out pictures.
 * The click and key helpers hand their input to MJInput and then empty the queue with MJGuiPump,
 * so the handlers have run by the time they return. The logging window turns notifications into
 * short strings, which a test takes out in batches and compares. Pictures are checked against a
 * reference PNG, and an environment variable switches that check to writing the reference instead.
 */
#include "platform/gui/testing/MJGuiTestTools.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/draw/MJBitmap.h"
#include "platform/draw/MJDC.h"
#include "platform/draw/MJFont.h"
#include "platform/draw/MJImageList.h"
#include "platform/draw/MJSystemTables.h"
#include "platform/gui/MJInput.h"
#include "platform/gui/MJMessageQueue.h"

// The count covers every message taken out, including a Quit and those that pre-translation
// consumed.
int MJGuiPump()
{
    int count = 0;
    MJMessage msg;
    while (MJMessageQueue::PeekMessage(msg, MJPeek::Remove))
    {
        ++count;
        if (msg.message == MJMsg::Quit)
        {
            // Posted again for the loop around the caller. Without the break the next peek would
            // take it out once more, and the loop would not end.
            MJMessageQueue::PostQuitMessage(static_cast<int>(msg.param));
            break;
        }
        if (!MJMessageQueue::PreTranslateMessage(msg))
        {
            MJMessageQueue::TranslateMessage(msg);
            MJMessageQueue::DispatchMessage(msg);
        }
    }
    return count;
}

void MJClickAt(MJWnd& window, MJDrawPoint client)
{
    MJInput::Click(MJMouseButton::Left, window.ClientToScreen(client));
    MJGuiPump();
}

bool MJClickControl(MJWnd& parent, unsigned id)
{
    MJWnd* control = parent.GetDlgItem(id);
    if (!control)
        return false;
    // The middle in whole pixels: a control of 75 by 23 is clicked at (37, 11). True says that the
    // click was sent, not that the control reacted to it.
    MJDrawRect client = control->GetClientRect();
    MJClickAt(*control, MJDrawPoint(client.Width() / 2, client.Height() / 2));
    return true;
}

void MJPressKey(unsigned key, std::initializer_list<unsigned> held)
{
    for (unsigned modifier : held)
        MJInput::KeyDown(modifier);
    MJInput::KeyPress(key);
    // The key is handled while the modifiers are still down. If they were released before this
    // pump, a handler that asks for the key state would find them up.
    MJGuiPump();
    for (unsigned modifier : held)
        MJInput::KeyUp(modifier);
    MJGuiPump();
}

MJNotificationLogWnd::MJNotificationLogWnd(CodeNamer namer) : m_namer(std::move(namer)) {}

namespace
{
std::string Join(const std::vector<std::string>& parts, const char* separator, const char* none)
{
    // An empty list gives the placeholder, so the fields of a log entry keep their places. With
    // "+", Select and Focus become "Select+Focus".
    if (parts.empty())
        return none;
    std::string joined;
    for (const std::string& part : parts)
        joined += (joined.empty() ? "" : separator) + part;
    return joined;
}
} // namespace

std::intptr_t MJNotificationLogWnd::WindowProc(MJMessage& msg)
{
    switch (msg.message)
    {
    case MJMsg::Command:
    {
        unsigned code = MJCommandCode(msg.param);
        MJWnd* from = MJWnd::FromHandle(static_cast<MJWindowHandle>(msg.data));
        // The code stays a number when there is no namer or the handle belongs to no window: id 12
        // with code 3 is then logged as "Command 12 #3".
        std::string name =
            m_namer && from ? m_namer(from->GetClassName(), code) : "#" + std::to_string(code);
        m_log.push_back("Command " + std::to_string(MJCommandId(msg.param)) + " " + name);
        return 0;
    }
    case MJMsg::Notify:
    {
        // The header is read at once and only its code is kept. A null header is logged as code 0.
        const auto* header = reinterpret_cast<const MJNotifyHeader*>(msg.data);
        m_log.push_back("Notify " + std::to_string(msg.param) + " " +
                        std::to_string(header ? header->code : 0));
        return 0;
    }
    case MJMsg::DrawItem:
    {
        auto* item = reinterpret_cast<MJDrawItemStruct*>(msg.data);
        // Without a structure there is nothing to log, and the message goes to the default
        // handling.
        if (!item)
            break;
        // Several bits can be set at once, so each is tested by itself, and bits not named here
        // leave no trace. Item 5 drawn for Select while selected and focused gives "DrawItem 5
        // Select Selected|Focus"; with no known bits it gives "DrawItem 5 - -".
        std::vector<std::string> actions;
        if (item->itemAction & MJOwnerDraw::DrawEntire)
            actions.push_back("DrawEntire");
        if (item->itemAction & MJOwnerDraw::Select)
            actions.push_back("Select");
        if (item->itemAction & MJOwnerDraw::Focus)
            actions.push_back("Focus");
        std::vector<std::string> states;
        if (item->itemState & MJOwnerDraw::Selected)
            states.push_back("Selected");
        if (item->itemState & MJOwnerDraw::Disabled)
            states.push_back("Disabled");
        if (item->itemState & MJOwnerDraw::HasFocus)
            states.push_back("Focus");
        m_log.push_back("DrawItem " + std::to_string(msg.param) + " " + Join(actions, "+", "-") +
                        " " + Join(states, "|", "-"));
        // Runs after the entry is written and gets the structure itself, so it can draw the item
        // while the message is being handled.
        if (m_onDrawItem)
            m_onDrawItem(*item);
        return 1;
    }
    default:
        break;
    }
    return DefWindowProc(msg);
}

std::vector<std::string> MJNotificationLogWnd::Take()
{
    std::vector<std::string> taken;
    // The swap leaves the log empty, so the next call answers only what came in between.
    taken.swap(m_log);
    return taken;
}

bool MJMatchesReference(const MJBitmap& picture, const std::string& referencePath, std::string* why)
{
    // Answers false in each case, so a failing path can return it directly. On success the
    // caller's text is left as it was.
    auto explain = [why](const std::string& text)
    {
        if (why)
            *why = text;
        return false;
    };
    const char* update = std::getenv("ONDREL_UPDATE_REFERENCES");
    // Only the exact value "1" switches to writing. Nothing is compared then, and the result says
    // whether the file was written.
    if (update && std::string(update) == "1")
    {
        std::filesystem::create_directories(std::filesystem::path(referencePath).parent_path());
        return picture.SavePNG(referencePath) || explain("cannot write " + referencePath);
    }
    std::ifstream file(referencePath, std::ios::binary);
    if (!file)
        return explain("no reference " + referencePath +
                       " (run with ONDREL_UPDATE_REFERENCES=1 to write it)");
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    MJBitmap reference = MJBitmap::FromEncoded(bytes.data(), bytes.size());
    std::string difference;
    // Sizes are compared first because the loop below reads both pictures at the same coordinates,
    // up to the size of the new one.
    if (reference.GetSize() != picture.GetSize())
        difference = "size " + std::to_string(picture.GetWidth()) + "x" +
                     std::to_string(picture.GetHeight()) + ", reference " +
                     std::to_string(reference.GetWidth()) + "x" +
                     std::to_string(reference.GetHeight());
    // The break leaves only the inner loop; the filled text is what stops the outer one. The
    // difference reported is therefore the first from the top, and from the left within its row.
    for (int y = 0; difference.empty() && y < picture.GetHeight(); ++y)
        for (int x = 0; x < picture.GetWidth(); ++x)
            if ((picture.GetPixel(x, y) & 0xFFFFFF) != (reference.GetPixel(x, y) & 0xFFFFFF))
            {
                std::ostringstream text;
                text << "first difference at (" << x << ", " << y << "): 0x" << std::hex
                     << (picture.GetPixel(x, y) & 0xFFFFFF) << ", reference 0x"
                     << (reference.GetPixel(x, y) & 0xFFFFFF);
                difference = text.str();
                break;
            }
    if (difference.empty())
        return true;
    // Only the stem of the reference is used: buttons/ok.png leaves ok.actual.png in the temporary
    // folder, and a reference of the same name from another folder writes over it.
    std::filesystem::path actual =
        std::filesystem::temp_directory_path() /
        (std::filesystem::path(referencePath).stem().string() + ".actual.png");
    picture.SavePNG(actual.string());
    return explain(difference + "; the picture is in " + actual.string());
}

// Answers true once, on the wanted occurrence of the key. For "Paint#3" the part before '#' is
// compared with the key, and the third "Paint" matches; other keys do not count. Without '#' the
// whole text is compared and the first occurrence matches. What follows '#' must start with a
// number, or std::stoi throws.
bool MJReentryTrigger::Matches(const std::string& key)
{
    std::size_t hash = m_trigger.find('#');
    if (m_trigger.empty() || m_trigger.compare(0, hash, key) != 0)
        return false;
    int wanted = hash == std::string::npos ? 1 : std::stoi(m_trigger.substr(hash + 1));
    return ++m_count == wanted;
}

MJBitmap MJPictureSheet(const std::vector<MJLabelledPicture>& pictures, int columns, int scale)
{
    constexpr int labelHeight = 16;
    constexpr int gap = 8;
    // All cells share one size, taken from the widest and the tallest picture, and are at least
    // 120 wide for the labels. A single picture of 32 by 16 at scale 4 gives cells of 136 by 88.
    int cellWidth = 120;
    int cellHeight = 0;
    for (const MJLabelledPicture& entry : pictures)
    {
        cellWidth = std::max(cellWidth, entry.picture->GetWidth() * scale + gap);
        cellHeight = std::max(cellHeight, entry.picture->GetHeight() * scale + labelHeight + gap);
    }
    const int count = static_cast<int>(pictures.size());
    // Rounded up, so that a part-filled last row has its place: 7 pictures in 3 columns give (7 +
    // 2) / 3 = 3 rows. Columns must be at least 1.
    const int rows = (count + columns - 1) / columns;
    MJBitmap sheet(columns * cellWidth, std::max(rows, 1) * cellHeight);
    const MJColour face = MJGetSysColour(MJSysColour::BtnFace);
    sheet.Fill(face);
    for (int i = 0; i < count; ++i)
    {
        const MJBitmap& picture = *pictures[static_cast<std::size_t>(i)].picture;
        const int left = (i % columns) * cellWidth + gap / 2;
        const int top = (i / columns) * cellHeight + labelHeight;
        for (int y = 0; y < picture.GetHeight() * scale; ++y)
            for (int x = 0; x < picture.GetWidth() * scale; ++x)
            {
                // Dividing by the scale repeats each pixel as a block: at scale 4, columns 0 to 3
                // read column 0. Pixels of the mask colour take the face colour, so they blend
                // into the sheet.
                const MJColour colour = picture.GetPixel(x / scale, y / scale) & 0xFFFFFF;
                sheet.SetPixel(left + x, top + y, colour == MJMaskColour ? face : colour);
            }
    }
    // The labels go into the strip of 16 pixels kept free above each picture, with a transparent
    // background so that the face stays visible behind the text.
    MJDC dc(sheet);
    dc.SelectFont(MJFont::DefaultGui());
    dc.SetBkMode(MJBkMode::Transparent);
    for (int i = 0; i < count; ++i)
        dc.TextOut((i % columns) * cellWidth + gap / 2, (i / columns) * cellHeight + 1,
                   pictures[static_cast<std::size_t>(i)].label);
    return sheet;
}

int MJDifferentPixels(const MJBitmap& a, const MJBitmap& b)
{
    // Pictures of different sizes count as different throughout, by the larger area: 10 by 10
    // against 12 by 5 gives 100.
    if (a.GetSize() != b.GetSize())
        return std::max(a.GetWidth() * a.GetHeight(), b.GetWidth() * b.GetHeight());
    int different = 0;
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x)
            different += a.GetPixel(x, y) != b.GetPixel(x, y);
    return different;
}
