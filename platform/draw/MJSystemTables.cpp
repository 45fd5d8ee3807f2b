/*
 * Holds one process-wide set of colours and metrics behind a mutex, filled with classic defaults
 * on first use. Getters and setters lock it briefly, check the index and read or write one array
 * entry. Changing colours, or resetting everything, also calls the registered listeners, after the
 * lock has been released, so that they can read the new values through the same getters.
 */
#include "platform/draw/MJSystemTables.h"

#include <array>
#include <map>
#include <mutex>
#include <vector>

namespace
{

// Starts from all zeros, so an index without a name, such as 25, reads as black.
std::array<MJColour, MJSysColourCount> ClassicColours()
{
    std::array<MJColour, MJSysColourCount> c{};
    auto set = [&c](MJSysColour i, MJColour v) { c[static_cast<int>(i)] = v; };
    set(MJSysColour::ScrollBar, MJRGB(192, 192, 192));
    set(MJSysColour::Background, MJRGB(0, 128, 128));
    set(MJSysColour::ActiveCaption, MJRGB(0, 0, 128));
    set(MJSysColour::InactiveCaption, MJRGB(128, 128, 128));
    set(MJSysColour::Menu, MJRGB(192, 192, 192));
    set(MJSysColour::Window, MJRGB(255, 255, 255));
    set(MJSysColour::WindowFrame, MJRGB(0, 0, 0));
    set(MJSysColour::MenuText, MJRGB(0, 0, 0));
    set(MJSysColour::WindowText, MJRGB(0, 0, 0));
    set(MJSysColour::CaptionText, MJRGB(255, 255, 255));
    set(MJSysColour::ActiveBorder, MJRGB(192, 192, 192));
    set(MJSysColour::InactiveBorder, MJRGB(192, 192, 192));
    set(MJSysColour::AppWorkspace, MJRGB(128, 128, 128));
    set(MJSysColour::Highlight, MJRGB(0, 0, 128));
    set(MJSysColour::HighlightText, MJRGB(255, 255, 255));
    set(MJSysColour::BtnFace, MJRGB(192, 192, 192));
    set(MJSysColour::BtnShadow, MJRGB(128, 128, 128));
    set(MJSysColour::GrayText, MJRGB(128, 128, 128));
    set(MJSysColour::BtnText, MJRGB(0, 0, 0));
    set(MJSysColour::InactiveCaptionText, MJRGB(192, 192, 192));
    set(MJSysColour::BtnHighlight, MJRGB(255, 255, 255));
    set(MJSysColour::DkShadow3D, MJRGB(0, 0, 0));
    set(MJSysColour::Light3D, MJRGB(223, 223, 223));
    set(MJSysColour::InfoText, MJRGB(0, 0, 0));
    set(MJSysColour::InfoBk, MJRGB(255, 255, 225));
    set(MJSysColour::HotLight, MJRGB(0, 0, 255));
    set(MJSysColour::GradientActiveCaption, MJRGB(16, 132, 208));
    set(MJSysColour::GradientInactiveCaption, MJRGB(181, 181, 181));
    set(MJSysColour::MenuHilight, MJRGB(0, 0, 128));
    set(MJSysColour::MenuBar, MJRGB(192, 192, 192));
    return c;
}

// Each entry is a plain number, none computed from another: setting CyCaption later leaves
// CyFullScreen at 749. Indices without a name, such as 18, stay 0.
std::array<int, MJSysMetricCount> ClassicMetrics()
{
    std::array<int, MJSysMetricCount> m{};
    auto set = [&m](MJSysMetric i, int v) { m[static_cast<int>(i)] = v; };
    set(MJSysMetric::CxScreen, 1024);
    set(MJSysMetric::CyScreen, 768);
    set(MJSysMetric::CxVScroll, 16);
    set(MJSysMetric::CyHScroll, 16);
    set(MJSysMetric::CyCaption, 19);
    set(MJSysMetric::CxBorder, 1);
    set(MJSysMetric::CyBorder, 1);
    set(MJSysMetric::CxDlgFrame, 3);
    set(MJSysMetric::CyDlgFrame, 3);
    set(MJSysMetric::CyVThumb, 16);
    set(MJSysMetric::CxHThumb, 16);
    set(MJSysMetric::CxIcon, 32);
    set(MJSysMetric::CyIcon, 32);
    set(MJSysMetric::CxCursor, 32);
    set(MJSysMetric::CyCursor, 32);
    set(MJSysMetric::CyMenu, 19);
    set(MJSysMetric::CxFullScreen, 1024);
    set(MJSysMetric::CyFullScreen, 749);
    set(MJSysMetric::MousePresent, 1);
    set(MJSysMetric::CyVScroll, 16);
    set(MJSysMetric::CxHScroll, 16);
    set(MJSysMetric::SwapButton, 0);
    set(MJSysMetric::CxMin, 112);
    set(MJSysMetric::CyMin, 27);
    set(MJSysMetric::CxSize, 18);
    set(MJSysMetric::CySize, 18);
    set(MJSysMetric::CxFrame, 4);
    set(MJSysMetric::CyFrame, 4);
    set(MJSysMetric::CxMinTrack, 112);
    set(MJSysMetric::CyMinTrack, 27);
    set(MJSysMetric::CxDoubleClk, 4);
    set(MJSysMetric::CyDoubleClk, 4);
    set(MJSysMetric::CxEdge, 2);
    set(MJSysMetric::CyEdge, 2);
    set(MJSysMetric::CxSmIcon, 16);
    set(MJSysMetric::CySmIcon, 16);
    set(MJSysMetric::CySmCaption, 16);
    set(MJSysMetric::CxSmSize, 15);
    set(MJSysMetric::CySmSize, 15);
    set(MJSysMetric::CxDrag, 4);
    set(MJSysMetric::CyDrag, 4);
    set(MJSysMetric::CxMenuCheck, 13);
    set(MJSysMetric::CyMenuCheck, 13);
    return m;
}

struct Tables
{
    // Guards every other member. It is not recursive, so a function holding it must not call
    // another one here that locks.
    std::mutex lock;
    std::array<MJColour, MJSysColourCount> colours = ClassicColours();
    std::array<int, MJSysMetricCount> metrics = ClassicMetrics();
    std::map<int, std::function<void()>> listeners;
    // Ids only count up, so the id of a removed listener is not handed out again to a newer one.
    int nextListener = 1;
};

Tables& GetTables()
{
    // Built on the first call, which C++ makes safe between threads, so static objects in other
    // sources can use the tables during start-up.
    static Tables tables;
    return tables;
}

void CallListeners()
{
    // Called outside the lock: a listener reads the colours again.
    std::vector<std::function<void()>> listeners;
    {
        Tables& t = GetTables();
        std::lock_guard<std::mutex> guard(t.lock);
        // The map is ordered by id, so listeners run in the order they were added. Since a copy is
        // called, a listener removed during the round may still run once more, and one added
        // during it waits for the next change.
        for (auto& [id, f] : t.listeners)
            listeners.push_back(f);
    }
    for (auto& f : listeners)
        f();
}

} // namespace

MJColour MJGetSysColour(int index)
{
    Tables& t = GetTables();
    std::lock_guard<std::mutex> guard(t.lock);
    // Both ends are checked: -1 and 31 give 0 instead of reading past the array.
    return index >= 0 && index < MJSysColourCount ? t.colours[index] : 0;
}

MJColour MJGetSysColour(MJSysColour index)
{
    return MJGetSysColour(static_cast<int>(index));
}

int MJGetSystemMetric(int index)
{
    Tables& t = GetTables();
    std::lock_guard<std::mutex> guard(t.lock);
    return index >= 0 && index < MJSysMetricCount ? t.metrics[index] : 0;
}

int MJGetSystemMetric(MJSysMetric index)
{
    return MJGetSystemMetric(static_cast<int>(index));
}

// Indices outside the table are skipped, and of duplicates the last one wins. The listeners are
// called even when nothing changed, so a listener that sets colours itself starts another round
// from inside this one.
void MJSetSysColours(const MJSysColour* indices, const MJColour* colours, int count)
{
    {
        Tables& t = GetTables();
        std::lock_guard<std::mutex> guard(t.lock);
        for (int i = 0; i < count; ++i)
        {
            int index = static_cast<int>(indices[i]);
            if (index >= 0 && index < MJSysColourCount)
                t.colours[index] = colours[i];
        }
    }
    CallListeners();
}

void MJSetSysColour(MJSysColour index, MJColour colour)
{
    MJSetSysColours(&index, &colour, 1);
}

// Unlike a colour change, this tells no listener; code that keeps a metric must read it again
// itself.
void MJSetSystemMetric(MJSysMetric index, int value)
{
    Tables& t = GetTables();
    std::lock_guard<std::mutex> guard(t.lock);
    int i = static_cast<int>(index);
    if (i >= 0 && i < MJSysMetricCount)
        t.metrics[i] = value;
}

void MJResetSystemTables()
{
    {
        // Both tables are replaced under one lock and before any listener runs. The listeners
        // themselves stay registered.
        Tables& t = GetTables();
        std::lock_guard<std::mutex> guard(t.lock);
        t.colours = ClassicColours();
        t.metrics = ClassicMetrics();
    }
    CallListeners();
}

// The function must not be empty, because calling an empty std::function throws. Whatever it
// captures must stay alive until it is removed and no round is running.
int MJAddSysColourListener(std::function<void()> listener)
{
    Tables& t = GetTables();
    std::lock_guard<std::mutex> guard(t.lock);
    int id = t.nextListener++;
    t.listeners.emplace(id, std::move(listener));
    return id;
}

void MJRemoveSysColourListener(int id)
{
    Tables& t = GetTables();
    std::lock_guard<std::mutex> guard(t.lock);
    // Erasing an unknown or already removed id does nothing.
    t.listeners.erase(id);
}
