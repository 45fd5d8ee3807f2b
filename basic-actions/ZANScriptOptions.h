#pragma once
// "Script Options": how scripts are preprocessed when the movie is published
// and when the script editor checks them, above all the folders in which
// "#include" files are sought. An option set of the editor: the options
// manager makes it at start-up and reads and writes it with the others.
//
// Only the include paths are stored, under "Script Options" / "Include
// Paths" as "Path 1", "Path 2", ...: reading stops at the first missing or
// empty value, and writing puts an empty value after the last path, so that
// what is left of a longer earlier list is never read back.

#include <memory>

#include "MJUTIL/MJAutoInterface2.h"
#include "MJUTIL/MJReferenceClass.h"
#include "controls/MJDialogHelper.h"
#include "editor-core/base/ZANOptions.h"
#include "editor-core/options/ZANOptionsEditControl.h"
#include "platform/os/MJOSGUID.h"
#include "script/MJScriptOptions.h"

class MJDialogWnd;
class ZANComponentManager;

class ZANScriptOptions : public ZANOptions, public MJReferenceClass2
{
public:
    static const MJOSGUID ms_class_GUID;

    // No include paths; included files are inserted.
    ZANScriptOptions();
    ~ZANScriptOptions() override;

    const MJOSGUID& GetComponentGUID() const override { return ms_class_GUID; }
    // One page, "Script".
    int GetTotalEditControls() override { return 1; }
    void CreateEditControl(int index, MJAutoPtr2<ZANOptionsEditControl>& page) override;
    void ReadOptions(MJNamedTreeStorage& storage) override;
    void WriteOptions(MJNamedTreeStorage& storage) override;
    void ResetOptions() override;

    MJScriptOptions& GetScriptOptions() { return m_options; }
    const MJScriptOptions& GetScriptOptions() const { return m_options; }

    // The set the options manager holds; before it has made one (or without
    // an application), a new set with the defaults that nobody else holds.
    static MJAutoInterface2<ZANScriptOptions> Get();
    static MJAutoInterface2<IMJUIComponent> Create();
    static void RegisterObjectType(MJAutoInterface2<ZANComponentManager> manager);

private:
    MJScriptOptions m_options;
};

// The page "Script" of the options dialog: one include folder, typed or
// chosen with "Browse...".
class ZANScriptOptionsEditControl : public ZANOptionsEditControl, public MJDialogHelper
{
public:
    static constexpr unsigned ms_template_id = 138;
    static constexpr unsigned ms_folder_id = 4014;
    static constexpr unsigned ms_browse_id = 4001;
    static constexpr int ms_order = 950;

    explicit ZANScriptOptionsEditControl(MJAutoInterface2<ZANScriptOptions> options);
    ZANScriptOptionsEditControl(const ZANScriptOptionsEditControl&) = delete;
    ZANScriptOptionsEditControl& operator=(const ZANScriptOptionsEditControl&) = delete;
    ~ZANScriptOptionsEditControl() override;

    MJString GetEditControlName() const override;
    void GetEditControlBitmap(MJBitmap& bitmap) const override;
    int GetEditControlOrder() const override;
    bool CreateEditControlWindow(MJWnd* parent) override;
    MJWnd* GetEditControlWindow() override;
    // The include paths become the folder in the box, or none when it is
    // empty.
    void UpdateOptions(MJEditor::MJUpdateHintList& hints) override;
    // The box shows the first include path (empty when there is none).
    void UpdateControls() override;
    void ResetControls() override;

    // The folder dialog at the box's text; a folder chosen goes into the box.
    // False when none was chosen.
    bool Browse();

private:
    class PageWnd;

    void ShowFolder(const MJScriptOptions& options);

    MJAutoInterface2<ZANScriptOptions> m_options;
    std::unique_ptr<MJDialogWnd> m_dialog;
};
