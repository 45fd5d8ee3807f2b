// Galleries beside the movies: gallery files, their load and save
// controller, the main frame's open galleries, undo across files, the files
// reopened at start-up and the close order, over real files on disk.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "basic-objects/shape/ZANShapeUIElementSource.h"
#include "basic/MJCommand.h"
#include "basic/MJReport.h"
#include "edition/HLXDockingTreeWnd.h"
#include "edition/HLXGalleriesView.h"
#include "edition/HLXGalleryCommandHandler.h"
#include "edition/HLXGalleryFile.h"
#include "edition/HLXMainFrame.h"
#include "edition/HLXOndrelUIElementSource.h"
#include "edition/HLXOptions.h"
#include "edition/HLXTreeControl.h"
#include "edition/HLXTreeItems.h"
#include "editor-basic/shell/ZANBasicOptions.h"
#include "editor-core/host/ZANComponentManager.h"
#include "editor-core/host/ZANEditorApp.h"
#include "editor-core/model/ZANFile.h"
#include "editor-core/model/ZANObjectInstance.h"
#include "editor-core/model/ZANOleDataSource.h"
#include "editor-core/model/ZANScene.h"
#include "editor-core/model/ZANTimeline.h"
#include "editor-core/model/ZANUndoList.h"
#include "editor-core/model/tests/ZANTestTypes.h"
#include "platform/controls/MJListBoxMessages.h"
#include "platform/controls/MJTreeCtrlMessages.h"
#include "platform/draw/MJFont.h"
#include "platform/gui/MJDataObject.h"
#include "platform/gui/MJDataSource.h"
#include "platform/gui/MJDialogService.h"
#include "platform/gui/MJGuiMessages.h"
#include "platform/gui/testing/MJGuiTestSupport.h"
#include "tools/testing/OndrelTestFolder.h"
#include "ui/MJUIElementCommand.h"
#include "ui/MJUIElementContainer.h"
#include "ui/MJUIElementMenu.h"
#include "ui/MJUIEventNotification.h"
#include "ui/MJUIStandardCommands.h"
#include "ui/MJUIStandardElementSource.h"
#include "ui/testing/MJUITestSupport.h"

namespace
{
using Ondrel = HLXOndrelUIElementSource;

class GalleryApp : public ZANEditorApp
{
protected:
    void LoadPlugIns() override
    {
        MJAutoInterface2<ZANComponentManager> manager = GetComponentManager();
        HLXMainFrame::RegisterObjectType(manager);
        ZANBasicOptions::RegisterObjectType(manager);
        HLXOptions::RegisterObjectType(manager);
        ZANShapeUIElementSource::Register();
        ZANTestObject::RegisterObjectType(GetObjectManager());
    }
};

// A definition and an instance of it, named alike, at the end of the file's
// first timeline; recorded in the history when a command is given.
MJAutoInterface2<ZANObjectInstance> AddInstance(ZANFile& file, const char* name,
                                                MJEditor::MJCommand* command = nullptr)
{
    ZANTimeline* timeline = file.GetScene(0)->GetTimeline();
    MJAutoInterface2<ZANTestObject> made = ZANMakeTestObject(name);
    MJAutoInterface2<ZANObject> object;
    object.Assign(made.Get());
    file.InsertObject(object, file.GetTotalObjects(), command);
    MJAutoInterface2<ZANObjectInstance> instance =
        ZANOleDataSource::MakeObjectInstance(object, timeline);
    instance->SetInstanceName(name, nullptr);
    timeline->InsertObjectInstance(instance, timeline->GetTotalObjectInstances(), command);
    return instance;
}

// A step in the file's history, linked to others by a sequence number.
void Edit(ZANFile& file, int sequence = 0)
{
    MJAutoPtr2<MJEditor::MJCommand> command(new MJEditor::MJCommand());
    command->SetSequenceNumber(sequence);
    MJEditor::MJCommand* started = file.GetUndoList().StartCommand(command);
    file.GetUndoList().CommitCommand(started);
}

class HLXGalleryTest : public MJGuiTest
{
protected:
    void SetUp() override
    {
        MJGuiTest::SetUp();
        ASSERT_TRUE(m_folder.IsCreated());
        m_root = MJOSPath::Canonical(m_folder.GetPath());
        MJDialogService::SetScript(&m_script);
        Start();
    }
    void TearDown() override
    {
        // The files a case leaves open go with its folder: the next case's
        // start must not look for them.
        if (m_app)
        {
            MJAutoInterface2<HLXOptions> options = HLXOptions::Get();
            options->SetPreviousMovies({});
            options->SetPreviousGalleries({});
            options->SetActiveMovie(MJString());
            options->SetActiveGallery(MJString());
            options->SetLoadPreviousMovies(true);
            options->SetLoadPreviousGalleries(true);
            options->Save();
        }
        Stop();
        MJDialogService::SetScript(nullptr);
        MJGuiTest::TearDown();
    }
    void Start()
    {
        m_app = std::make_unique<GalleryApp>();
        ASSERT_TRUE(m_app->InitInstance());
        m_boxesAtStart = m_script.GetMessageBoxes().size();
    }
    // The messages since the program started, those of start-up (the missing
    // movie player's) left out.
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> texts;
        for (std::size_t i = m_boxesAtStart; i < m_script.GetMessageBoxes().size(); ++i)
            texts.push_back(m_script.GetMessageBoxes()[i].text);
        return texts;
    }
    void Stop()
    {
        if (m_app)
            m_app->ExitInstance();
        m_app.reset();
    }

    HLXMainFrame& Frame() { return dynamic_cast<HLXMainFrame&>(*m_app->GetMainFrame()); }
    HLXGalleryCommandHandler& Handler() { return Frame().GetGalleryCommandHandler(); }

    // A project file saved at the name, as a gallery or as a movie.
    std::string MakeFile(const std::string& name, bool gallery = true)
    {
        const std::string path = MJOSPath::Join(m_root, name);
        std::unique_ptr<ZANFile> file(gallery ? new HLXGalleryFile() : new ZANFile());
        EXPECT_TRUE(file->Save(path.c_str(), nullptr)) << path;
        return path;
    }
    ZANFile* Load(const std::string& path)
    {
        MJReportList report;
        if (!Frame().LoadGallery(path.c_str(), report))
            return nullptr;
        return Frame().GetCurrentGallery();
    }
    std::vector<ZANFile*> Galleries()
    {
        std::vector<ZANFile*> galleries;
        for (int i = 0; i < Frame().GetTotalGalleries(); ++i)
            galleries.push_back(Frame().GetGallery(i));
        return galleries;
    }
    // The element's state after an update offered to the frame, as the
    // container saw it.
    std::vector<std::string> Update(const MJOSGUID& source, int id)
    {
        MJUIRecordingContainer container;
        MJUITestElement element(source, id);
        element.SetContainer(&container);
        MJUIEventNotification notification(&element, MJUIEventNotification::EventUpdate);
        Frame().ProcessUINotification(&notification);
        element.SetContainer(nullptr);
        return container.m_log;
    }
    bool Command(const MJOSGUID& source, int id)
    {
        MJUITestElement element(source, id);
        MJUIEventNotification notification(&element, MJUIEventNotification::EventCommand);
        return Frame().ProcessUINotification(&notification);
    }

    OndrelTestFolder m_folder;
    std::string m_root;
    MJDialogScript m_script;
    std::unique_ptr<GalleryApp> m_app;
    std::size_t m_boxesAtStart = 0;
};
} // namespace

// A gallery is a project file named "Gallery.hlq" until it is saved.
TEST(HLXGalleryFileTest, DefaultNameAndFileTexts)
{
    HLXGalleryFile gallery;
    gallery.ResetToNewFile(0);
    EXPECT_EQ(gallery.GetFilename(), MJString("Gallery.hlq"));
    EXPECT_TRUE(gallery.IsDefaultFilename());
    gallery.ResetToNewFile(3);
    EXPECT_EQ(gallery.GetFilename(), MJString("Gallery 3.hlq"));
    HLXGalleryCommandHandler handler(nullptr);
    EXPECT_EQ(handler.GetFileExtension(), MJString("hlq"));
    EXPECT_EQ(handler.GetLoadFileFilter(),
              MJString("Ondrel Galleries (*.hlq)|*.hlq|All Files (*.*)|*.*||"));
    EXPECT_EQ(handler.GetSaveFileFilter(), handler.GetLoadFileFilter());
    EXPECT_EQ(handler.GetMaximumRecentFilenames(), 8);
    EXPECT_EQ(handler.GetRecentRegistryKey(), MJString("Recent Galleries"));
}

// One file on disk is one open gallery (and one movie), whatever path
// reaches it: the open one is made current instead.
TEST_F(HLXGalleryTest, AGalleryAlreadyOpenIsMadeCurrentNotOpenedTwice)
{
    const std::string shapes = MakeFile("Shapes.hlq");
    const std::string other = MakeFile("Other.hlq");
    ASSERT_EQ(mkdir(MJOSPath::Join(m_root, "sub").c_str(), 0700), 0);
    ASSERT_EQ(symlink(shapes.c_str(), MJOSPath::Join(m_root, "link.hlq").c_str()), 0);
    ZANFile* first = Load(shapes);
    ASSERT_NE(first, nullptr);
    const struct
    {
        std::string path;
        bool same;
    } cases[] = {
        {shapes, true},
        {m_root + "/link.hlq", true},
        {m_root + "/sub/../Shapes.hlq", true},
        {m_root + "/./Shapes.hlq", true},
        {other, false},
    };
    for (const auto& c : cases)
    {
        Frame().SetCurrentGallery(nullptr);
        ZANFile* loaded = Load(c.path);
        ASSERT_NE(loaded, nullptr) << c.path;
        EXPECT_EQ(loaded == first, c.same) << c.path;
        EXPECT_EQ(Frame().GetCurrentGallery(), loaded) << c.path;
    }
    EXPECT_EQ(Frame().GetTotalGalleries(), 2);
    EXPECT_EQ(first->GetFilename(), MJString(shapes.c_str()));

    // A gallery that cannot be read changes nothing; the report says why.
    MJReportList report;
    EXPECT_FALSE(Frame().LoadGallery((m_root + "/none.hlq").c_str(), report));
    EXPECT_EQ(Frame().GetTotalGalleries(), 2);

    // The movies: the same file through a link opens one window.
    const std::string movie = MakeFile("Movie.hlx", false);
    ASSERT_EQ(symlink(movie.c_str(), MJOSPath::Join(m_root, "movie-link.hlx").c_str()), 0);
    Frame().LoadFile(movie.c_str());
    const int movies = Frame().GetTotalOpenFiles();
    Frame().LoadFile((m_root + "/movie-link.hlx").c_str());
    Frame().LoadFile((m_root + "/sub/../Movie.hlx").c_str());
    EXPECT_EQ(Frame().GetTotalOpenFiles(), movies);
    EXPECT_EQ(Messages(), std::vector<std::string>{});
}

// Closing the current gallery makes the one after it current, or the one
// before it when it was the last; closing the only one leaves none.
TEST_F(HLXGalleryTest, ClosingTheCurrentGalleryChoosesTheNextCurrentOne)
{
    for (int i = 1; i <= 4; ++i)
        Frame().NewGallery(i);
    std::vector<ZANFile*> all = Galleries();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(Frame().GetCurrentGallery(), all[3]);
    EXPECT_EQ(all[3]->GetFilename(), MJString("Gallery 4.hlq"));

    const struct
    {
        int close;   // index into all
        int current; // before closing; -1 none
        int after;   // current after; -1 none
    } cases[] = {
        {3, 3, 2},  // the last: the one before it
        {1, 1, 2},  // in the middle: the one after it
        {0, 2, 2},  // not current: the current stays
        {2, 2, -1}, // the only one: none
    };
    for (const auto& c : cases)
    {
        Frame().SetCurrentGallery(c.current >= 0 ? all[c.current] : nullptr);
        Frame().CloseGallery(all[c.close]);
        EXPECT_EQ(Frame().GetCurrentGallery(), c.after >= 0 ? all[c.after] : nullptr)
            << "closing " << c.close;
    }
    EXPECT_EQ(Frame().GetTotalGalleries(), 0);
    // A file not in the list is left alone.
    HLXGalleryFile stray;
    Frame().CloseGallery(&stray);
    EXPECT_EQ(Frame().GetCurrentGallery(), nullptr);
}

// The commands of the Galleries menu: with no gallery only New and Open,
// and the gallery's Undo and Redo cannot; with one, Undo names its step.
// Save As proposes "Gallery.hlq" and the galleries' filter and leaves the
// movies' Save As as it was.
TEST_F(HLXGalleryTest, CommandsWithAndWithoutAGallery)
{
    using Lines = std::vector<std::string>;
    const MJOSGUID& standard = MJUIStandardElementSource::ms_guid;
    EXPECT_EQ(Update(Ondrel::ms_guid, Ondrel::NewGalleryId), Lines{"Enable 1 1"});
    EXPECT_EQ(Update(Ondrel::ms_guid, Ondrel::OpenGalleryId), Lines{"Enable 2 1"});
    EXPECT_EQ(Update(Ondrel::ms_guid, Ondrel::SaveGalleryId), Lines{"Enable 4 0"});
    EXPECT_EQ(Update(Ondrel::ms_guid, Ondrel::SaveGalleryAsId), Lines{"Enable 5 0"});
    EXPECT_EQ(Update(Ondrel::ms_guid, Ondrel::CloseGalleryId), Lines{"Enable 3 0"});
    EXPECT_EQ(Update(Ondrel::ms_guid, Ondrel::SaveAllGalleriesId), Lines{})
        << "Save All Galleries has no handler";
    // The gallery's own Undo, as the frame offers it with no movie view.
    MJUIRecordingContainer container;
    MJUITestElement undo(standard, MJUIStandardCommand::EditUndo);
    undo.SetContainer(&container);
    MJUIEventNotification update(&undo, MJUIEventNotification::EventUpdate);
    Frame().GetGalleryCommandHandler().ProcessUINotification(&update);
    EXPECT_EQ(container.m_log, (Lines{"Enable 30 0", "Text 30 Can't Undo\tCtrl+Z"}));

    // New Gallery shows the Organiser's " Galleries " tab.
    ASSERT_NE(Frame().GetOrganiser(), nullptr);
    Frame().GetOrganiser()->SelectTab(HLXDockingTreeWnd::ScenesTab);
    EXPECT_TRUE(Command(Ondrel::ms_guid, Ondrel::NewGalleryId));
    ASSERT_NE(Frame().GetCurrentGallery(), nullptr);
    EXPECT_EQ(Frame().GetOrganiser()->GetSelectedTab(), HLXDockingTreeWnd::GalleriesTab);
    EXPECT_EQ(Update(Ondrel::ms_guid, Ondrel::SaveGalleryId), Lines{"Enable 4 1"});
    EXPECT_EQ(Update(Ondrel::ms_guid, Ondrel::CloseGalleryId), Lines{"Enable 3 1"});

    container.m_log.clear();
    ZANFile* gallery = Frame().GetCurrentGallery();
    MJAutoPtr2<MJEditor::MJCommand> step(new MJEditor::MJCommand());
    step->SetDescription("Add 50% Star");
    gallery->GetUndoList().CommitCommand(gallery->GetUndoList().StartCommand(step));
    Frame().GetGalleryCommandHandler().ProcessUINotification(&update);
    EXPECT_EQ(container.m_log, (Lines{"Enable 30 1", "Text 30 &Undo Add 50% Star\tCtrl+Z"}));
    undo.SetContainer(nullptr);

    // Save As: the gallery's name and filter, then the movie's.
    const std::string saved = m_root + "/Shapes.hlq";
    m_script.AnswerFileDialog({true, {saved}, 0, ""});
    EXPECT_TRUE(Command(Ondrel::ms_guid, Ondrel::SaveGalleryAsId));
    ASSERT_EQ(m_script.GetFileDialogs().size(), 1u);
    const MJFileDialogRequest& request = m_script.GetFileDialogs()[0];
    EXPECT_TRUE(request.save);
    EXPECT_EQ(request.fileName, "Gallery 1.hlq");
    EXPECT_EQ(request.defaultExtension, "hlq");
    ASSERT_FALSE(request.filters.empty());
    EXPECT_EQ(request.filters[0].name, "Ondrel Galleries (*.hlq)");
    EXPECT_EQ(gallery->GetFilename(), MJString(saved.c_str()));
    EXPECT_FALSE(gallery->IsDirty());
    m_script.AnswerFileDialog({false, {}, 0, ""});
    Command(standard, MJUIStandardCommand::FileSaveAs);
    ASSERT_EQ(m_script.GetFileDialogs().size(), 2u);
    EXPECT_TRUE(m_script.GetFileDialogs()[1].fileName.ends_with(".hlx"))
        << m_script.GetFileDialogs()[1].fileName;
    ASSERT_FALSE(m_script.GetFileDialogs()[1].filters.empty());
    EXPECT_EQ(m_script.GetFileDialogs()[1].filters[0].name, "Ondrel Files (*.hlx)");

    // Close Gallery closes the current one.
    EXPECT_TRUE(Command(Ondrel::ms_guid, Ondrel::CloseGalleryId));
    EXPECT_EQ(Frame().GetTotalGalleries(), 0);
}

// At most eight recent galleries, kept under "Recent Galleries" apart from
// the movies' list; an empty list shows its placeholder line.
TEST_F(HLXGalleryTest, TheRecentGalleriesListHoldsEightNamesApartFromTheMovies)
{
    MJAutoPtr2<MJUIElementCommand> line;
    Handler().GetRecentFileCommand(line, "", -1);
    ASSERT_FALSE(line.IsNull());
    EXPECT_EQ(line->GetElementMenuText(), MJString("<There are no recent galleries>"));
    EXPECT_EQ(line->GetSourceGUID(), Ondrel::ms_guid);
    EXPECT_EQ(line->GetId(), 7);
    Handler().GetRecentFileCommand(line, "/a/b.hlq", 2);
    EXPECT_EQ(line->GetElementMenuText(), MJString("&3 /a/b.hlq"));

    std::vector<std::string> names;
    for (int i = 0; i < 9; ++i)
    {
        names.push_back(MakeFile("G" + std::to_string(i) + ".hlq"));
        Handler().LoadFile(names.back().c_str());
    }
    EXPECT_EQ(Frame().GetTotalGalleries(), 9);
    std::vector<std::string> recent;
    for (auto it = Handler().RecentFilenameBegin(); it != Handler().RecentFilenameEnd(); ++it)
        recent.push_back(static_cast<const char*>(*it));
    ASSERT_EQ(recent.size(), 8u);
    EXPECT_EQ(recent.front(), names[8]);
    EXPECT_EQ(recent.back(), names[1]);
    for (auto it = Frame().RecentFilenameBegin(); it != Frame().RecentFilenameEnd(); ++it)
        EXPECT_FALSE(std::string(static_cast<const char*>(*it)).ends_with(".hlq")) << *it;

    // Stored: a controller of the next start reads the same list.
    HLXGalleryCommandHandler next(&Frame());
    next.SetProfileKey(Frame().GetProfileKey());
    next.LoadRecentList();
    std::vector<std::string> stored;
    for (auto it = next.RecentFilenameBegin(); it != next.RecentFilenameEnd(); ++it)
        stored.push_back(static_cast<const char*>(*it));
    EXPECT_EQ(stored, recent);
}

// A step with sequence number 0 is undone in its own file only; a linked
// step is undone (and redone) in every movie and gallery whose last (next)
// step carries its number, from the gallery's Undo as from the movie's.
TEST_F(HLXGalleryTest, LinkedStepsAreUndoneAndRedoneInEveryFile)
{
    ZANFile* movie = Frame().GetActiveFile();
    ASSERT_NE(movie, nullptr);
    Frame().NewGallery(1);
    ZANFile* gallery = Frame().GetCurrentGallery();
    Frame().NewGallery(2);
    ZANFile* other = Frame().GetCurrentGallery();
    Frame().SetCurrentGallery(gallery);
    const int linked = Frame().GetNextUndoSequenceNumber();
    Edit(*movie, linked);
    Edit(*gallery, linked);
    Edit(*other, linked + 100);
    Edit(*gallery); // one of the gallery's own, done last
    auto indexes = [&]
    {
        return std::vector<int>{movie->GetUndoList().GetCurrentCommandIndex(),
                                gallery->GetUndoList().GetCurrentCommandIndex(),
                                other->GetUndoList().GetCurrentCommandIndex()};
    };
    const MJOSGUID& standard = MJUIStandardElementSource::ms_guid;
    auto galleryCommand = [&](int id)
    {
        MJUITestElement element(standard, id);
        MJUIEventNotification notification(&element, MJUIEventNotification::EventCommand);
        return Handler().ProcessUINotification(&notification);
    };
    EXPECT_TRUE(galleryCommand(MJUIStandardCommand::EditUndo));
    EXPECT_EQ(indexes(), (std::vector<int>{1, 1, 1})) << "number 0: the gallery alone";
    EXPECT_TRUE(galleryCommand(MJUIStandardCommand::EditUndo));
    EXPECT_EQ(indexes(), (std::vector<int>{0, 0, 1})) << "linked: the movie too";
    EXPECT_TRUE(galleryCommand(MJUIStandardCommand::EditRedo));
    EXPECT_EQ(indexes(), (std::vector<int>{1, 1, 1}));
    // From the movie's side, through the frame.
    Frame().UndoSequenceNumber(linked);
    EXPECT_EQ(indexes(), (std::vector<int>{0, 0, 1}));
    Frame().RedoSequenceNumber(linked);
    EXPECT_EQ(indexes(), (std::vector<int>{1, 1, 1}));
    Frame().UndoSequenceNumber(linked + 100);
    EXPECT_EQ(indexes(), (std::vector<int>{1, 1, 0}));
}

// Every exit records the open movies and galleries with names (untitled
// ones left out), then asks to save the movies and closes them, then the
// galleries; Cancel at any question keeps the program running with what is
// not closed yet.
TEST_F(HLXGalleryTest, TheCloseOrderAndCancelAtEachQuestion)
{
    const std::string movie = MakeFile("Movie.hlx", false);
    const std::string shapes = MakeFile("Shapes.hlq");
    Frame().LoadFile(movie.c_str());
    ASSERT_NE(Load(shapes), nullptr);
    Frame().NewGallery(1); // untitled, current
    ZANFile* untitled = Frame().GetCurrentGallery();
    ZANFile* named = Frame().GetGallery(0);
    Edit(*Frame().GetActiveFile());
    Edit(*untitled);
    Edit(*named);
    const int movies = Frame().GetTotalOpenFiles();
    ASSERT_GE(movies, 1);

    // Cancel at the movie: nothing closes, but the lists are written.
    m_script.AnswerMessageBox(MJID::Cancel);
    Frame().SendMessage(MJMsg::Close);
    ASSERT_TRUE(Frame().IsWindow());
    EXPECT_EQ(Frame().GetTotalOpenFiles(), movies);
    EXPECT_EQ(Frame().GetTotalGalleries(), 2);
    MJAutoInterface2<HLXOptions> options = HLXOptions::Get();
    EXPECT_EQ(options->GetPreviousMovies(), std::vector<MJString>{MJString(movie.c_str())});
    EXPECT_EQ(options->GetActiveMovie(), MJString(movie.c_str()));
    EXPECT_EQ(options->GetPreviousGalleries(), std::vector<MJString>{MJString(shapes.c_str())});
    EXPECT_EQ(options->GetActiveGallery(), MJString()) << "the current one is untitled";
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("Movie.hlx"), std::string::npos);

    // No for the movie (and any other), Cancel at the first gallery: the
    // movies are closed, both galleries stay.
    for (int i = 0; i < movies; ++i)
        m_script.AnswerMessageBox(MJID::No);
    m_script.AnswerMessageBox(MJID::Cancel);
    Frame().SendMessage(MJMsg::Close);
    ASSERT_TRUE(Frame().IsWindow());
    EXPECT_EQ(Frame().GetTotalOpenFiles(), 0);
    EXPECT_EQ(Frame().GetTotalGalleries(), 2);
    EXPECT_NE(m_script.GetMessageBoxes().back().text.find("Gallery 1.hlq"), std::string::npos)
        << m_script.GetMessageBoxes().back().text;

    // No, then Cancel at the second gallery: the first one asked is closed.
    const std::size_t before = m_script.GetMessageBoxes().size();
    m_script.AnswerMessageBox(MJID::No);
    m_script.AnswerMessageBox(MJID::Cancel);
    Frame().SendMessage(MJMsg::Close);
    ASSERT_TRUE(Frame().IsWindow());
    EXPECT_EQ(m_script.GetMessageBoxes().size(), before + 2);
    EXPECT_EQ(Galleries(), std::vector<ZANFile*>{named});

    // With no gallery current, the first is asked; No closes the program.
    Frame().SetCurrentGallery(nullptr);
    m_script.AnswerMessageBox(MJID::No);
    const MJWindowHandle handle = Frame().GetHandle();
    Frame().SendMessage(MJMsg::Close);
    EXPECT_EQ(MJWnd::FromHandle(handle), nullptr);
    EXPECT_NE(m_script.GetMessageBoxes().back().text.find("Shapes.hlq"), std::string::npos);
}

// At start the movies and galleries of the last exit open again, the active
// and current ones as they were; files no longer there are named in one
// message. "LoadPreviousMovies" off: the lists are still written, the movies
// not reopened.
TEST_F(HLXGalleryTest, PreviousFilesReopenAtStart)
{
    const std::string movie = MakeFile("Movie.hlx", false);
    const std::string second = MakeFile("Second.hlx", false);
    const std::string shapes = MakeFile("Shapes.hlq");
    const std::string icons = MakeFile("Icons.hlq");
    const std::string gone = MakeFile("Gone.hlq");
    const std::string goneMovie = MakeFile("Gone.hlx", false);
    Frame().LoadFile(movie.c_str());
    Frame().LoadFile(goneMovie.c_str());
    Frame().LoadFile(second.c_str());
    Frame().LoadFile(movie.c_str()); // active
    ASSERT_NE(Load(shapes), nullptr);
    ASSERT_NE(Load(gone), nullptr);
    ASSERT_NE(Load(icons), nullptr);
    ASSERT_NE(Load(shapes), nullptr); // current
    Frame().SendMessage(MJMsg::Close);
    Stop();
    ASSERT_EQ(unlink(gone.c_str()), 0);
    ASSERT_EQ(unlink(goneMovie.c_str()), 0);

    const std::size_t before = m_script.GetMessageBoxes().size();
    Start();
    auto names = [&]
    {
        std::vector<std::string> open;
        for (int i = 0; i < Frame().GetTotalOpenFiles(); ++i)
            open.push_back(static_cast<const char*>(Frame().GetOpenFile(i).GetFilename()));
        for (ZANFile* gallery : Galleries())
            open.push_back(static_cast<const char*>(gallery->GetFilename()));
        return open;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{movie, second, shapes, icons}));
    ASSERT_NE(Frame().GetActiveFile(), nullptr);
    EXPECT_EQ(Frame().GetActiveFile()->GetFilename(), MJString(movie.c_str()));
    ASSERT_NE(Frame().GetCurrentGallery(), nullptr);
    EXPECT_EQ(Frame().GetCurrentGallery()->GetFilename(), MJString(shapes.c_str()));
    std::vector<std::string> missing;
    for (std::size_t i = before; i < m_script.GetMessageBoxes().size(); ++i)
        if (m_script.GetMessageBoxes()[i].text.find("no longer there") != std::string::npos)
            missing.push_back(m_script.GetMessageBoxes()[i].text);
    ASSERT_EQ(missing.size(), 1u) << "one message for both";
    const std::string& text = missing[0];
    EXPECT_NE(text.find(gone), std::string::npos) << text;
    EXPECT_NE(text.find(goneMovie), std::string::npos) << text;

    // Movies off: the galleries reopen, the movies do not, and the lists
    // are written again at the next exit.
    MJAutoInterface2<HLXOptions> options = HLXOptions::Get();
    options->SetLoadPreviousMovies(false);
    options->Save();
    Frame().SendMessage(MJMsg::Close);
    Stop();
    Start();
    std::vector<std::string> open = names();
    EXPECT_EQ(std::vector<std::string>(open.end() - 2, open.end()),
              (std::vector<std::string>{shapes, icons}));
    for (const std::string& name : open)
        EXPECT_FALSE(name == movie || name == second) << name;
    options = HLXOptions::Get();
    EXPECT_FALSE(options->GetLoadPreviousMovies());
    EXPECT_EQ(options->GetPreviousMovies(),
              (std::vector<MJString>{MJString(movie.c_str()), MJString(second.c_str())}));
}

namespace
{
class HLXGalleriesViewTest : public HLXGalleryTest
{
protected:
    HLXGalleriesView& View()
    {
        HLXGalleriesView* view = Frame().GetOrganiser()->GetGalleriesView();
        EXPECT_NE(view, nullptr);
        return *view;
    }
    HLXGalleryThumbnailControl& Grid() { return View().GetGrid(); }
    // The instance names of the gallery's first timeline, in order.
    static std::vector<std::string> Names(ZANFile& file)
    {
        std::vector<std::string> names;
        ZANTimeline* timeline = file.GetScene(0)->GetTimeline();
        for (int i = 0; i < timeline->GetTotalObjectInstances(); ++i)
            names.push_back(
                static_cast<const char*>(timeline->GetObjectInstance(i)->GetInstanceName()));
        return names;
    }
    std::vector<std::string> Labels()
    {
        std::vector<std::string> labels;
        for (int i = 0; i < Grid().GetItemCount(); ++i)
            labels.push_back(Grid().GetItemText(i));
        return labels;
    }
    bool ViewCommand(int id,
                     MJUIEventNotification::EventType type = MJUIEventNotification::EventCommand,
                     MJUIElementContainer* container = nullptr)
    {
        MJUITestElement element(Ondrel::ms_guid, id);
        element.SetContainer(container);
        MJUIEventNotification notification(&element, type);
        const bool taken = View().ProcessUINotification(&notification);
        element.SetContainer(nullptr);
        return taken;
    }
    // Instances of a movie as a drag from the stage holds them.
    std::unique_ptr<ZANOleDataSource> Dragged(const std::vector<ZANObjectInstance*>& instances)
    {
        auto source = std::make_unique<ZANOleDataSource>();
        source->SetSelectionType(ZANOleDataSource::SelectionInstances, true);
        for (ZANObjectInstance* instance : instances)
        {
            MJAutoInterface2<ZANObjectInstance> held;
            held.Assign(instance);
            source->AddInstance(held);
        }
        source->SelectionComplete();
        return source;
    }
};
} // namespace

// No gallery: an empty list and a grid without items that refuses drops.
// The list names every open gallery, the current one selected.
TEST_F(HLXGalleriesViewTest, TheListFollowsTheGalleriesAndTheGridTheCurrentOne)
{
    EXPECT_EQ(View().GetGalleryList().GetCount(), 0);
    EXPECT_EQ(Grid().GetItemCount(), 0);
    EXPECT_EQ(Grid().GetTimeline(), nullptr);
    ZANFile& movie = *Frame().GetActiveFile();
    MJAutoInterface2<ZANObjectInstance> star = AddInstance(movie, "Star");
    std::unique_ptr<ZANOleDataSource> source = Dragged({star.Get()});
    MJDataObject data(*source);
    EXPECT_EQ(Grid().GetDropEffect(data, 0), MJDropEffect::None);
    EXPECT_EQ(Grid().Drop(data, 0, 0), MJDropEffect::None);

    const std::string shapes = MakeFile("Shapes.hlq");
    ASSERT_NE(Load(shapes), nullptr);
    AddInstance(*Frame().GetCurrentGallery(), "Box");
    Frame().NewGallery(1);
    ASSERT_EQ(View().GetGalleryList().GetCount(), 2);
    EXPECT_EQ(View().GetGalleryList().GetText(0), "Shapes");
    EXPECT_EQ(View().GetGalleryList().GetText(1), "Gallery 1");
    EXPECT_EQ(View().GetGalleryList().GetCurSel(), 1);
    EXPECT_EQ(Grid().GetItemCount(), 0);
    Frame().SetCurrentGallery(Frame().GetGallery(0));
    EXPECT_EQ(View().GetGalleryList().GetCurSel(), 0);
    EXPECT_EQ(Labels(), std::vector<std::string>{"Box"});
    // Saved under a new name, the list shows it.
    m_script.AnswerFileDialog({true, {m_root + "/Renamed.hlq"}, 0, ""});
    Command(Ondrel::ms_guid, Ondrel::SaveGalleryAsId);
    EXPECT_EQ(View().GetGalleryList().GetText(0), "Renamed");
    Frame().CloseGallery(Frame().GetGallery(0));
    EXPECT_EQ(View().GetGalleryList().GetCount(), 1);
    EXPECT_EQ(Grid().GetItemCount(), 0);
}

// "Huge" gives 150 by 113 cells (and the label's row), stored in the
// options and used at the next start; sizes are held to 10..200.
TEST_F(HLXGalleriesViewTest, ThumbnailSizesAreCheckedStoredAndClamped)
{
    MJUIRecordingContainer container;
    EXPECT_TRUE(ViewCommand(Ondrel::NormalId, MJUIEventNotification::EventUpdate, &container));
    EXPECT_TRUE(ViewCommand(Ondrel::HugeId, MJUIEventNotification::EventUpdate, &container));
    EXPECT_EQ(container.m_log,
              (std::vector<std::string>{"Enable 23 1", "Check 23 1", "Enable 25 1", "Check 25 0"}));
    EXPECT_TRUE(ViewCommand(Ondrel::HugeId));
    EXPECT_EQ(Grid().GetThumbnailWidth(), 150);
    EXPECT_EQ(Grid().GetThumbnailHeight(), 113);
    MJDC measure;
    measure.SelectFont(MJFont::DefaultGui());
    EXPECT_EQ(Grid().GetItemSize(), MJDrawSize(150, 113 + measure.GetTextExtent(" ").cy));
    EXPECT_EQ(Grid().GetItemSpacing(), MJDrawSize(0, 0));
    container.m_log.clear();
    ViewCommand(Ondrel::HugeId, MJUIEventNotification::EventUpdate, &container);
    EXPECT_EQ(container.m_log, (std::vector<std::string>{"Enable 25 1", "Check 25 1"}));

    Frame().SendMessage(MJMsg::Close);
    Stop();
    Start();
    EXPECT_EQ(Grid().GetThumbnailWidth(), 150);
    EXPECT_EQ(Grid().GetThumbnailHeight(), 113);
    const struct
    {
        int width, height, storedWidth, storedHeight;
    } cases[] = {{5, 500, 10, 200}, {201, 9, 200, 10}, {30, 23, 30, 23}};
    for (const auto& c : cases)
    {
        Grid().SetThumbnailSize(c.width, c.height);
        EXPECT_EQ(Grid().GetThumbnailWidth(), c.storedWidth);
        EXPECT_EQ(Grid().GetThumbnailHeight(), c.storedHeight);
        EXPECT_EQ(HLXOptions::Get()->GetGalleryThumbnailWidth(), c.storedWidth);
        EXPECT_EQ(HLXOptions::Get()->GetGalleryThumbnailHeight(), c.storedHeight);
    }
}

// The grid follows the gallery: renames relabel, an undone insertion takes
// its thumbnail away, labels too wide for the cell get a tooltip, and the
// grid's selection and the timeline's follow each other.
TEST_F(HLXGalleriesViewTest, TheGridFollowsTheGalleryAndItsSelection)
{
    Frame().NewGallery(1);
    ZANFile& gallery = *Frame().GetCurrentGallery();
    MJAutoPtr2<MJEditor::MJCommand> first(new MJEditor::MJCommand());
    MJEditor::MJCommand* command = gallery.GetUndoList().StartCommand(first);
    MJAutoInterface2<ZANObjectInstance> box = AddInstance(gallery, "Box", command);
    gallery.GetUndoList().CommitCommand(command);
    MJAutoPtr2<MJEditor::MJCommand> holder(new MJEditor::MJCommand());
    command = gallery.GetUndoList().StartCommand(holder);
    MJAutoInterface2<ZANObjectInstance> star = AddInstance(gallery, "Star", command);
    gallery.GetUndoList().CommitCommand(command);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Box", "Star"}));

    MJAutoPtr2<MJEditor::MJCommand> rename(new MJEditor::MJCommand());
    command = gallery.GetUndoList().StartCommand(rename);
    gallery.ChangeInstanceName(box, "A name far too long for a tiny thumbnail", command);
    gallery.GetUndoList().CommitCommand(command);
    EXPECT_EQ(Labels(),
              (std::vector<std::string>{"A name far too long for a tiny thumbnail", "Star"}));
    EXPECT_EQ(Grid().GetToolTipTexts(),
              std::vector<std::string>{"A name far too long for a tiny thumbnail"});

    gallery.GetUndoList().UndoCommand(); // the rename
    gallery.GetUndoList().UndoCommand(); // the insertion of Star
    EXPECT_EQ(Labels().size(), 1u);
    gallery.GetUndoList().RedoCommand();
    EXPECT_EQ(Labels().size(), 2u);
    EXPECT_EQ(Labels()[1], "Star");

    // Timeline to grid, and grid (as the user selects) to timeline.
    ZANTimeline* timeline = gallery.GetScene(0)->GetTimeline();
    timeline->GetObjectInstanceSelection().Select(star.Get(), false, true);
    EXPECT_EQ(Grid().GetSelectedItems(), std::vector<int>{1});
    const MJDrawRect cell = Grid().GetItemRect(0);
    const MJDrawPoint inside(cell.left + 5, cell.top + 5);
    Grid().SendMessage(MJMsg::LButtonDown, MJMouseKeys::LButton, MJMakePointData(inside));
    Grid().SendMessage(MJMsg::LButtonUp, 0, MJMakePointData(inside));
    ASSERT_EQ(timeline->GetObjectInstanceSelection().GetTotalItems(), 1);
    EXPECT_EQ(timeline->GetObjectInstanceSelection().GetItem(0).Get(), box.Get());
    EXPECT_EQ(Grid().GetSelectedItems(), std::vector<int>{0});
}

// A move from a movie into the grid takes the instances out of the movie
// in the same step: undone from the gallery's Undo, both halves go back, and
// they come again with Redo. A copy records one step in the gallery only.
TEST_F(HLXGalleriesViewTest, AMoveIntoTheGridIsUndoneInBothFiles)
{
    ZANFile& movie = *Frame().GetActiveFile();
    MJAutoInterface2<ZANObjectInstance> star = AddInstance(movie, "Star");
    MJAutoInterface2<ZANObjectInstance> ring = AddInstance(movie, "Ring");
    Frame().NewGallery(1);
    ZANFile& gallery = *Frame().GetCurrentGallery();
    ZANTimeline* stage = movie.GetScene(0)->GetTimeline();
    const int movieSteps = movie.GetUndoList().GetTotalCommands();

    std::unique_ptr<ZANOleDataSource> copy = Dragged({star.Get()});
    MJDataObject copyData(*copy);
    EXPECT_EQ(Grid().GetDropEffect(copyData, 0), MJDropEffect::Copy);
    EXPECT_EQ(Grid().Drop(copyData, 0, 0), MJDropEffect::Copy);
    ASSERT_EQ(Labels().size(), 1u);
    EXPECT_EQ(Labels(), Names(gallery));
    const std::string copied = Labels()[0];
    EXPECT_EQ(copied.rfind("Star", 0), 0u) << copied;
    EXPECT_EQ(stage->GetTotalObjectInstances(), 2);
    EXPECT_EQ(movie.GetUndoList().GetTotalCommands(), movieSteps);
    EXPECT_EQ(gallery.GetUndoList().GetCommandSequenceNumber(0), 0);

    for (unsigned keys : {MJDropKeys::Shift, MJDropKeys::Control})
    {
        std::unique_ptr<ZANOleDataSource> move = Dragged({ring.Get()});
        MJDataObject moveData(*move);
        EXPECT_EQ(Grid().GetDropEffect(moveData, keys), MJDropEffect::Move) << keys;
    }
    std::unique_ptr<ZANOleDataSource> move = Dragged({ring.Get()});
    MJDataObject moveData(*move);
    EXPECT_EQ(Grid().Drop(moveData, MJDropKeys::Shift, 1), MJDropEffect::Move);
    ASSERT_EQ(Labels().size(), 2u);
    const std::vector<std::string> both = Labels();
    EXPECT_EQ(both, Names(gallery));
    EXPECT_EQ(both[0], copied);
    EXPECT_EQ(both[1].rfind("Ring", 0), 0u) << both[1];
    EXPECT_EQ(stage->GetTotalObjectInstances(), 1);
    EXPECT_NE(gallery.GetUndoList().GetCommandSequenceNumber(1), 0);
    EXPECT_EQ(gallery.GetUndoList().GetCommandDescription(1), MJString("Move Object(s)"));

    MJUITestElement undo(MJUIStandardElementSource::ms_guid, MJUIStandardCommand::EditUndo);
    MJUIEventNotification undoing(&undo, MJUIEventNotification::EventCommand);
    EXPECT_TRUE(Handler().ProcessUINotification(&undoing));
    EXPECT_EQ(Labels(), std::vector<std::string>{copied});
    EXPECT_EQ(stage->GetTotalObjectInstances(), 2);
    MJUITestElement redo(MJUIStandardElementSource::ms_guid, MJUIStandardCommand::EditRedo);
    MJUIEventNotification redoing(&redo, MJUIEventNotification::EventCommand);
    EXPECT_TRUE(Handler().ProcessUINotification(&redoing));
    EXPECT_EQ(Labels(), both);
    EXPECT_EQ(stage->GetTotalObjectInstances(), 1);

    // Dropped on its own grid without keys, an item moves within it.
    std::unique_ptr<ZANOleDataSource> own =
        Dragged({gallery.GetScene(0)->GetTimeline()->GetObjectInstance(1).Get()});
    MJDataObject ownData(*own);
    EXPECT_EQ(Grid().GetDropEffect(ownData, 0), MJDropEffect::Move);
    EXPECT_EQ(Grid().Drop(ownData, 0, 0), MJDropEffect::Move);
    EXPECT_EQ(Labels(), (std::vector<std::string>{both[1], both[0]}));
    EXPECT_EQ(Labels(), Names(gallery));
}

// The context menus: over the grid the clipboard commands and sizes come
// first; from the keyboard the menu opens under the selected list entry.
TEST_F(HLXGalleriesViewTest, ContextMenusAndTheKeyboardPoint)
{
    auto words = [](const std::vector<std::pair<MJOSGUID, int>>& items)
    {
        std::string text;
        for (const auto& [source, id] : items)
            text +=
                (text.empty() ? "" : " ") +
                (source.IsNull() ? std::string("-")
                                 : (source == Ondrel::ms_guid ? "O" : "S") + std::to_string(id));
        return text;
    };
    EXPECT_EQ(words(View().GetContextMenuItems(&View().GetGalleryList())), "O1 O2 O3 - O4 O5");
    EXPECT_EQ(words(View().GetContextMenuItems(&Grid())),
              "S33 S34 S35 S32 S37 - O20 - O1 O2 O3 - O4 O5");
    Frame().NewGallery(1);
    Frame().NewGallery(2);
    MJListBox& list = View().GetGalleryList();
    ASSERT_EQ(list.GetCurSel(), 1);
    MJDrawRect entry;
    list.SendMessage(MJLB::GetItemRect, 1, reinterpret_cast<std::intptr_t>(&entry));
    EXPECT_EQ(View().GetKeyboardMenuPoint(&list),
              list.ClientToScreen(MJDrawPoint(entry.left + 10, entry.bottom)));
    EXPECT_GT(entry.top, 0);
}

// The grid's menu works on the gallery shown, whatever holds the focus:
// with nothing selected in the grid its Cut, Copy, Delete and Duplicate are
// greyed though the movie has a selected instance; its Paste puts the
// movie's copied instance into the gallery and leaves the movie alone; with
// a thumbnail selected Delete takes it out of the gallery.
TEST_F(HLXGalleriesViewTest, TheGridsMenuActsOnTheGallery)
{
    ZANFile& movie = *Frame().GetActiveFile();
    MJAutoInterface2<ZANObjectInstance> star = AddInstance(movie, "Star");
    ZANTimeline* stage = movie.GetScene(0)->GetTimeline();
    stage->GetObjectInstanceSelection().Select(star.Get(), false, true);
    Frame().NewGallery(1);
    ZANFile& gallery = *Frame().GetCurrentGallery();
    using namespace MJUIStandardCommand;
    const int clipboardIds[] = {EditCut, EditCopy, EditPaste, EditDelete, EditDuplicate};
    // The five items' states after the updates an opening sends, "+" for
    // enabled; then the item with the id "run" is chosen.
    auto states = [&](int run = 0)
    {
        MJUIElementMenu menu;
        View().BuildContextMenu(&Grid(), menu);
        std::string text;
        MJUIElement* chosen = nullptr;
        for (int id : clipboardIds)
            for (int i = 0; i < menu.GetTotalItems(); ++i)
                if (MJUIElement* element = menu.GetElement(i);
                    element != nullptr && element->GetId() == id &&
                    element->GetSourceGUID() == MJUIStandardElementSource::ms_guid)
                {
                    element->Notify(MJUIEventNotification::EventUpdate);
                    text += menu.GetItemEnabled(i) ? "+" : "-";
                    if (id == run)
                        chosen = element;
                }
        if (chosen != nullptr)
            chosen->Notify(MJUIEventNotification::EventCommand);
        return text;
    };
    EXPECT_EQ(states(), "-----");

    // The star copied in the movie, pasted through the grid's menu.
    auto* copy = new ZANOleDataSource();
    copy->SetSelectionType(ZANOleDataSource::SelectionInstances, false);
    copy->AddInstance(star);
    copy->SelectionComplete();
    copy->SetClipboard();
    EXPECT_EQ(states(EditPaste), "--+--");
    ASSERT_EQ(Labels().size(), 1u);
    EXPECT_EQ(Labels(), Names(gallery));
    EXPECT_EQ(Names(movie), std::vector<std::string>{"Star"});
    EXPECT_EQ(gallery.GetUndoList().GetTotalCommands(), 1);

    ZANTimeline* items = gallery.GetScene(0)->GetTimeline();
    items->GetObjectInstanceSelection().Select(items->GetObjectInstance(0).Get(), false, true);
    EXPECT_EQ(states(EditDelete), "+++++");
    EXPECT_TRUE(Labels().empty());
    EXPECT_EQ(Names(movie), std::vector<std::string>{"Star"});
    EXPECT_EQ(states(), "--+--");
    MJDataSource::FlushClipboard();
}

// The Organiser's "Galleries" node lists the open galleries in their order;
// selecting one makes it current.
TEST_F(HLXGalleriesViewTest, TheOrganisersGalleriesNodeListsTheOpenGalleries)
{
    Frame().GetOrganiser()->SelectTab(HLXDockingTreeWnd::UniversalTab);
    ASSERT_NE(Load(MakeFile("Shapes.hlq")), nullptr);
    Frame().NewGallery(1);
    HLXTreeControl* tree = Frame().GetOrganiserTree();
    ASSERT_NE(tree, nullptr);
    auto labels = [&]
    {
        std::vector<std::string> texts;
        HLXTreeGalleriesItem key(tree);
        MJStructuredTreeControlItem* galleries = tree->FindItem(&key);
        if (galleries == nullptr)
            return texts;
        for (MJTreeItem node = tree->GetNextItem(galleries->GetNode(), MJTVGN::Child); node != 0;
             node = tree->GetNextItem(node, MJTVGN::Next))
            texts.push_back(tree->GetItemText(node));
        return texts;
    };
    EXPECT_EQ(labels(), (std::vector<std::string>{"Shapes", "Gallery 1"}));
    HLXTreeGalleryItem shapes(tree, Frame().GetGallery(0));
    MJStructuredTreeControlItem* item = tree->FindItem(&shapes);
    ASSERT_NE(item, nullptr);
    item->OnSelect(true);
    EXPECT_EQ(Frame().GetCurrentGallery(), Frame().GetGallery(0));
    EXPECT_EQ(View().GetGalleryList().GetCurSel(), 0);
    Frame().CloseGallery(Frame().GetGallery(0));
    EXPECT_EQ(labels(), std::vector<std::string>{"Gallery 1"});
}
