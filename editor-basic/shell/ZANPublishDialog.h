#pragma once
// The Publish dialog: where the project's movie is published, whether an
// HTML page goes with it, whether it is opened afterwards and whether it is
// compressed. Publish stores the choices in the project's publish options
// (outside the undo list); Cancel leaves them as they were. A path typed
// without an extension gets ".swf"; a path other than the stored one asks
// before overwriting again, even after the user turned the question off.

#include <string>

#include "platform/gui/MJDialog.h"

class ZANFile;
class ZANBasicMainFrame;

class ZANPublishDialog : public MJDialogWnd
{
public:
    static constexpr unsigned TemplateId = 156;
    static constexpr unsigned LocationLabelId = 1137;
    static constexpr unsigned PathId = 1057;
    static constexpr unsigned BrowseId = 1056;
    static constexpr unsigned EmbedId = 1064;
    static constexpr unsigned TestId = 1065;
    static constexpr unsigned CompressId = 1026;
    static constexpr unsigned HelpId = 1000;

    // defaultPath: what is proposed while the project has no output path.
    ZANPublishDialog(ZANFile& file, std::string defaultPath, ZANBasicMainFrame* frame);
    ~ZANPublishDialog() override;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(MJDataExchange& exchange) override;
    void OnOK() override;
    std::intptr_t OnCommand(unsigned id, unsigned code, MJWindowHandle control) override;
    std::intptr_t WindowProc(MJMessage& msg) override;

    void OnBrowse();
    void OnHelp();

private:
    ZANFile& m_file;
    std::string m_defaultPath;
    ZANBasicMainFrame* m_frame; // not owned; may be null
    std::string m_path;
    int m_embed = 0;
    int m_test = 0;
    int m_compress = 0;
};
