#pragma once
// The movie player that previews show: the open SWF player Ruffle, running
// in a hidden web view of its own (Qt WebEngine), whose frames are copied
// into our windows and to which our windows forward their input.
//
// The player's clock is ours: it moves one frame's time at a time, only while
// the movie plays or when a frame is asked for, so that the frame shown is
// the frame counted here. Going back to a frame reloads the movie and steps
// to it. The count follows the plain frame actions of the movie's main
// timeline (Stop, Play, Go to Frame); a movie stopped by its own actions
// does not play again on Play, and jumps made by scripts of other kinds are
// not followed.
//
// Nothing is fetched from the network: the page may read its own folder
// only. A Go to URL of the movie opens http, https and mailto addresses with
// the desktop's opener; nothing else is followed.
//
// Headless tests that are not about the player use the scripted stand-in
// (UseScripted): it reads the movie's frame count and rate and advances on
// the program clock.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/draw/MJBitmap.h"
#include "platform/draw/MJDrawTypes.h"

class MJPreviewPlayer
{
public:
    // The major version movies are told they run in: the last version of the
    // old plug-in, which the player stands in for.
    static constexpr int ms_major_version = 32;

    enum class MouseAction
    {
        Move,
        Down,
        Up,
    };

    virtual ~MJPreviewPlayer();

    // Sets what the web view's processes need; before the Qt application
    // object exists (the desktop back-end makes it). Runs once.
    static void PrepareProcess();
    // Makes the widget application the web view needs when there is no Qt
    // application yet (headless: the offscreen platform unless
    // QT_QPA_PLATFORM names another). False when a plain one is there.
    static bool EnsureApplication();

    // The installed player's major version in bits 16 to 23; 0 when the web
    // view cannot run here or the player's files are missing.
    static int GetInstalledVersion();
    // What keeps the player from running, for the user: empty when nothing.
    static std::string GetMissingPart();
    // The folder of the player's files: "ruffle" beside the program unless
    // set (empty: that default again).
    static void SetPlayerFolder(const std::string& folder);
    static std::string GetPlayerFolder();

    // Tests: every player made from now on is the scripted stand-in (true)
    // or the real one; the stand-in counts as installed.
    static void UseScripted(bool scripted);
    static bool IsScripted();

    // A new player, the real one or the stand-in; null when the real one is
    // not installed.
    static std::unique_ptr<MJPreviewPlayer> Create();

    // Loads a movie file and plays it from its first frame. False when the
    // file is no movie or cannot be copied for the player.
    virtual bool Load(const std::string& moviePath) = 0;
    virtual void Play() = 0;
    // Stops on the current frame.
    virtual void Stop() = 0;
    // Shows the frame (from 0; kept within the movie) and stops there.
    virtual void GotoFrame(int frame) = 0;
    virtual bool IsPlaying() const = 0;
    virtual int GetCurrentFrame() const = 0;
    // 1 before a movie is loaded.
    virtual int GetTotalFrames() const = 0;
    // The movie's frames per second (at least 1).
    virtual int GetFrameRate() const = 0;

    // The size of the player's picture, in pixels.
    virtual void SetSize(MJDrawSize size) = 0;
    // The picture shown now, as large as the player; empty before the first
    // frame.
    virtual MJBitmap GetImage() = 0;
    // Called after each frame the player shows, to repaint.
    void SetFrameCallback(std::function<void()> callback) { m_frameCallback = std::move(callback); }

    // Input from the window that shows the player, at points in the picture.
    // buttons: 1 left, 2 right, 4 middle.
    virtual void MouseInput(MouseAction action, MJDrawPoint point, unsigned buttons) = 0;
    // A character typed, or a virtual key pressed (down) or released.
    virtual void KeyInput(unsigned virtualKey, bool down, std::uint32_t character) = 0;
    virtual void SetFocus() = 0;

    // Runs the player's work until what was asked of it is done (loaded, the
    // frames stepped); false when the time ran out first. The stand-in is
    // always done.
    virtual bool WaitUntilIdle(int timeoutMs) = 0;

protected:
    void NotifyFrame()
    {
        if (m_frameCallback)
            m_frameCallback();
    }

private:
    std::function<void()> m_frameCallback;
};

// What the actions of one frame of the movie's main timeline do to it when
// it is entered: go to a frame (-1: stay), and stop (0), play (1) or leave
// the playing as it is (-1). Only the plain frame actions are read.
struct MJPreviewFrameScript
{
    int gotoFrame = -1;
    int playing = -1;
};
// One entry a frame of the main timeline; false when the file is no movie.
bool MJPreviewReadFrameScripts(const std::string& path, std::vector<MJPreviewFrameScript>& frames);

// The text a marked movie traces as it enters frame n of its main timeline:
// the marker, then n from 0.
constexpr const char* MJPreviewFrameMarker = "\x01ondrel-frame:";
// Writes a copy of the movie whose main timeline traces the marker and the
// frame's number first thing in each frame, so that the player tells which
// frame it shows, wherever the movie's own actions or buttons took it. The
// copy is not compressed. False when the file is no movie or the copy cannot
// be written.
bool MJPreviewMarkFrames(const std::string& path, const std::string& markedPath);

// The frame count and rate in a movie file's header; false when the file is
// no movie.
bool MJPreviewReadMovieHeader(const std::string& path, int& frames, int& framesPerSecond,
                              MJDrawSize& size);
