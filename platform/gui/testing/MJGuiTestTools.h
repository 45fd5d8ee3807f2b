#pragma once
// Test tools shared by the window layer, the controls and the programs built
// on them: clicks through the real input route, a parent that writes down
// the notifications its controls send, and comparison with reference images.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/draw/MJDrawTypes.h"
#include "platform/gui/MJWnd.h"

class MJBitmap;

// Dispatches every waiting message (with pre-translation); answers how many.
int MJGuiPump();

// Presses and releases the left button at a point of the window's client
// area through the input devices, then dispatches what that queued.
void MJClickAt(MJWnd& window, MJDrawPoint client);
// Clicks the middle of the parent's child with that id; false when it has none.
bool MJClickControl(MJWnd& parent, unsigned id);
// Presses and releases the key with the modifiers (MJVK::Shift, MJVK::Control)
// held, dispatching what that queued while they are still down, then
// releases them and dispatches again.
void MJPressKey(unsigned key, std::initializer_list<unsigned> held = {});

// A parent window that writes down what its children tell it, one line each:
//     "Command <id> <code name>"       (the name from the namer, by the sender's class)
//     "Notify <id> <code>"
//     "DrawItem <id> <action>[+<action>] <state>[|<state>]"  (state "-" when none)
// Owner-drawn items are drawn by onDrawItem when set.
class MJNotificationLogWnd : public MJWnd
{
public:
    using CodeNamer = std::function<std::string(const std::string& className, unsigned code)>;
    explicit MJNotificationLogWnd(CodeNamer namer = {});

    std::intptr_t WindowProc(MJMessage& msg) override;
    // Answers the lines written so far and starts a new log.
    std::vector<std::string> Take();

    std::vector<std::string> m_log;
    std::function<void(MJDrawItemStruct&)> m_onDrawItem;

private:
    CodeNamer m_namer;
};

// When a re-entry table's handler acts: the trigger "<key>" names the first
// time it hears that key, "<key>#<n>" the n-th time.
class MJReentryTrigger
{
public:
    MJReentryTrigger() = default;
    explicit MJReentryTrigger(std::string trigger) : m_trigger(std::move(trigger)) {}
    // Counts the key when it is the trigger's; true at the wanted count.
    bool Matches(const std::string& key);

private:
    std::string m_trigger;
    int m_count = 0;
};

// Compares a picture with the reference PNG at referencePath, pixel by pixel.
// With ONDREL_UPDATE_REFERENCES=1 in the environment it writes the picture
// there instead and answers true. On a difference, why says where, and the
// picture is written beside the temporary folder's "<name>.actual.png".
bool MJMatchesReference(const MJBitmap& picture, const std::string& referencePath,
                        std::string* why = nullptr);

// Pictures for people to look at: each scale times as large, its magenta
// shown as the button face, its label above it, columns of them to a row.
struct MJLabelledPicture
{
    std::string label;
    const MJBitmap* picture;
};
MJBitmap MJPictureSheet(const std::vector<MJLabelledPicture>& pictures, int columns, int scale);
// How many pixels of two pictures of one size differ; every pixel when the
// sizes differ.
int MJDifferentPixels(const MJBitmap& a, const MJBitmap& b);
