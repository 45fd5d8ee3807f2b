/*
 * Builds one module object on first use and hands out its texts by id. The first call to
 * HLXGetModule fills it from the string table, then adds the main window's icon and the command
 * pictures; later calls return the same object. The dialogs of the edition add their templates to
 * it as well, so it is shared state that goes on growing after this set-up.
 */
#include "edition/HLXModule.h"

#include <cstddef>
#include <string>

#include "edition/HLXCommandPictures.h"
#include "platform/gui/MJWindowIcon.h"

// The program's picture as PNG bytes, compiled in by the build.
extern const unsigned char HLXIconPNG[];
extern const std::size_t HLXIconPNGSize;

namespace
{
struct StringEntry
{
    unsigned id;
    const char* text;
};

// Where a text has two parts, a newline sets a command's short name before its longer description,
// and a tab sets a menu text before its shortcut key.
constexpr StringEntry ms_strings[] = {
    {HLXStringCredits, "Ondrel 2\n\nA Brannock Fields program.\n\nDesign and programming: the "
                       "Ondrel team.\nPictures: the Ondrel team.\n\nThank you for using Ondrel."},
    {HLXStringVersion, "Version"},
    {HLXStringBuildDate, "Build Date"},
    {HLXStringBuildType, "Build Type"},
    {HLXStringRelease, "Release"},
    {HLXStringUndo, "&Undo %s\tCtrl+Z"},
    {HLXStringCannotUndo, "Can't Undo\tCtrl+Z"},
    {HLXStringRedo, "&Redo %s\tCtrl+Y"},
    {HLXStringCannotRedo, "Can't Redo\tCtrl+Y"},
    {HLXStringPreviousFilesMissing, "These files, open at the last exit, are no longer there:"},
    {HLXStringOptionsPage, "Organiser"},
    {HLXStringCategoryGalleries, "Galleries"},
    {301, "New Gallery\nCreate a new empty gallery"},
    {302, "Open Gallery\nOpen an existing gallery"},
    {303, "Close Gallery\nClose the selected gallery"},
    {304, "Save Gallery\nSave the selected gallery"},
    {305, "Save Gallery As...\nSave the selected gallery with a new name"},
    {306, "Save All Galleries\nSave all the open galleries"},
    {307, "Recent Galleries\nGallery files accessed recently"},
    {HLXStringNoRecentGalleries, "<There are no recent galleries>"},
    {320, "Thumbnail Size"},
    {321, "Tiny"},
    {322, "Small"},
    {323, "Normal"},
    {324, "Large"},
    {325, "Huge"},
    {HLXStringCategoryInsert, "Insert"},
    {341, "Insert Sprite\nInsert a sprite into the timeline and begin editing it"},
    {342, "Insert Button\nInsert a button into the timeline and begin editing it"},
};
} // namespace

MJOSModule& HLXGetModule()
{
    static MJOSModule module("Ondrel2");
    // The initialiser of this static runs once, so the texts and pictures are not added again on
    // later calls. Code called from inside it must use the module it is handed: calling
    // HLXGetModule there would enter the unfinished initialisation again, which C++ leaves
    // undefined.
    static const bool filled = [&]
    {
        for (const StringEntry& entry : ms_strings)
            module.SetString(entry.id, entry.text);
        MJAddIconResource(module, HLXIconMainFrame, HLXIconPNG, HLXIconPNGSize);
        HLXAddCommandPictures(module);
        return true;
    }();
    (void)filled;
    return module;
}

MJString HLXLoadString(unsigned id)
{
    std::string text;
    if (!HLXGetModule().GetString(id, text))
        return MJString();
    return MJString(text.c_str());
}
