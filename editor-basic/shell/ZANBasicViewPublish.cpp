// Publishing from the document view: the checks before the movie is
// written, the HTML page around it and opening the result.

#include <cstdio>
#include <string>
#include <string_view>

#include "MJUTIL/MJString.h"
#include "basic/MJReport.h"
#include "editor-basic/shell/ZANBasicMainFrame.h"
#include "editor-basic/shell/ZANBasicModule.h"
#include "editor-basic/shell/ZANBasicView.h"
#include "editor-basic/shell/ZANMoviePropertiesDialog.h"
#include "editor-basic/shell/ZANPublishDialog.h"
#include "platform/gui/MJDialogService.h"
#include "platform/os/MJOSDesktop.h"
#include "platform/os/MJOSError.h"
#include "platform/os/MJOSFile.h"
#include "platform/os/MJOSPath.h"
#include "platform/os/MJOSUserFolders.h"
#include "script/MJScriptValue.h"

namespace
{
// The one template id in use: CreateHTMLFile asks for it, and LoadHTMLResource answers any other
// id with an empty string.
constexpr int ms_page_template_id = 157;

// The page around the movie, one line each, ended by CR LF. The player's
// addresses are those of the open player a current browser needs.
constexpr const char* ms_page_template =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\" "
    "\"http://www.w3.org/TR/REC-html40/loose.dtd\">\r\n"
    "<html>\r\n"
    "<head>\r\n"
    "<title>insert_title</title>\r\n"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">\r\n"
    "</head>\r\n"
    "<body bgcolor=\"#insert_colour\">\r\n"
    "<center>\r\n"
    "<object id=\"insert_movie_name\" classid=\"clsid:D27CDB6E-AE6D-11cf-96B8-444553540000\" "
    "width=\"insert_width\" height=\"insert_height\"\r\n"
    "\tcodebase=\"https://ruffle.rs/downloads#version=5,0,42,0\">\r\n"
    "\t<param name=\"movie\" value=\"insert_swf_file\">\r\n"
    "\t<param name=\"menu\" value=\"insert_menu\">\r\n"
    "\t<param name=\"quality\" value=\"high\">\r\n"
    "\t<embed name=\"insert_movie_name\" src=\"insert_swf_file\" width=\"insert_width\" "
    "height=\"insert_height\"\r\n"
    "\t\tmenu=\"insert_menu\" swliveconnect=\"true\" quality=\"high\"\r\n"
    "\t\tpluginspage=\"https://ruffle.rs/\">\r\n"
    "\t</embed>\r\n"
    "</object>\r\n"
    "</center>\r\n"
    "</body>\r\n"
    "</html>\r\n";

constexpr const char* ms_compressed_warning =
    "You are publishing a compressed SWF file but the version of the Flash Player installed on "
    "this machine is not high enough to run it\nA version 6 or above player is required";
// DoOverWriteWarning uses this text when just one of the two files exists, be it the movie or the
// page.
constexpr const char* ms_overwrite_one = "File '%s' already exists. Do you want to overwrite it?";
constexpr const char* ms_overwrite_two =
    "Files '%s' and '%s' already exist. Do you want to overwrite them?";
constexpr const char* ms_overwrite_check = "Do not show this warning again";
constexpr const char* ms_run_failed = "Error running published file.";
constexpr const char* ms_test_page_failed = "Error creating temporary HTML file.";
constexpr const char* ms_publish_failed = "The movie could not be published to '%s':";

// Text for the page: the markup characters as references, and every other
// character outside ASCII as a numeric reference, so that the page's
// declared character set shows it right. A byte that starts no UTF-8
// character stands for the replacement character.
std::string EscapeHTML(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size();)
    {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80)
        {
            switch (c)
            {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += static_cast<char>(c);
            }
            ++i;
            continue;
        }
        // The lead byte gives the length: C2 to DF two bytes, E0 to EF three, F0 to F4 four. Zero
        // marks 80 to C1, which cannot start a character. Bytes from F5 up come out as 3 here, so
        // the test below has to turn them away by value.
        const int length = c >= 0xF0 && c < 0xF5 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
        // What a broken sequence leaves behind: code FFFD with one byte used, so reading resumes
        // at the very next byte and a good character after a stray one is not lost.
        unsigned code = 0xFFFD;
        int used = 1;
        // The length test keeps text[i + k] inside the string when the text ends in the middle of
        // a character.
        if (length > 0 && c < 0xF5 && i + length <= text.size())
        {
            // Masks off the length bits: 1F remains for two bytes, 0F for three, 07 for four. Each
            // following byte adds six bits, so C3 A9 gives 3, then 3 * 64 + 41 = 233, and the page
            // gets &#233;.
            unsigned value = c & (0xFF >> (length + 1));
            bool valid = true;
            for (int k = 1; k < length && valid; ++k)
            {
                const unsigned char next = static_cast<unsigned char>(text[i + k]);
                valid = (next & 0xC0) == 0x80;
                value = (value << 6) | (next & 0x3F);
            }
            // The least value a length may carry, which refuses overlong forms: E0 80 80 decodes
            // to 0, below 800, and so ends as three replacement characters. Surrogates and values
            // above 10FFFF are refused by the same test.
            const unsigned least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
            if (valid && value >= least && value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF))
            {
                code = value;
                used = length;
            }
        }
        out += "&#" + std::to_string(code) + ";";
        i += used;
    }
    return out;
}

// Each placeholder of the template replaced once, in one pass, so that a
// value holding a placeholder's name is written as it is.
std::string FillPage(const std::string& page,
                     std::initializer_list<std::pair<std::string_view, std::string>> values)
{
    std::string out;
    for (size_t i = 0; i < page.size();)
    {
        // The names are tried in the list's order and the first match wins, so no name may be the
        // beginning of a later one. A value goes straight to the output and i steps over the name,
        // which is why inserted text is not searched again.
        bool replaced = false;
        for (const auto& [name, value] : values)
            if (page.compare(i, name.size(), name) == 0)
            {
                out += value;
                i += name.size();
                replaced = true;
                break;
            }
        if (!replaced)
            out += page[i++];
    }
    return out;
}

// The path with its extension (of any length) replaced.
std::string ReplaceExtension(const std::string& path, const std::string& extension)
{
    // The new extension brings its own dot. DoOverWriteWarning and CreateHTMLFile both derive the
    // page's path here, so the page asked about is the page written.
    std::string folder, name, old;
    MJOSPath::Split(path, folder, name, old);
    return MJOSPath::Join(folder, name + extension);
}

std::string ReportText(const MJReportList& report)
{
    // The line break stands before each item, so the result can follow a heading directly. An
    // empty report gives an empty string.
    std::string text;
    for (int i = 0; i < report.GetTotalItems(); ++i)
    {
        MJReport::ReportLevel level = MJReport::ReportLevelNote;
        text += "\n";
        text += static_cast<const char*>(report.GetReportItem(i, level));
    }
    return text;
}
} // namespace

std::string ZANBasicView::LoadHTMLResource(int id)
{
    return id == ms_page_template_id ? std::string(ms_page_template) : std::string();
}

std::string ZANBasicView::GetDefaultPublishPath() const
{
    // A default name and an empty one both count as never saved. The path is a proposal: nothing
    // is stored in the publish options here.
    if (m_file->IsDefaultFilename() || m_file->GetFilename().GetLength() == 0)
        return MJOSPath::Join(MJOSUserFolders::GetDocuments(), "Untitled.swf");
    return ReplaceExtension(static_cast<const char*>(m_file->GetFilename()), ".swf");
}

// Gathers title, colour, size and movie address from the file, fills the template in memory and
// writes it in one go at the end. Each failure returns an empty path, and the report may be null.
std::string ZANBasicView::CreateHTMLFile(bool test, const std::string& moviePath, MJReport* report)
{
    const std::string text = LoadHTMLResource(ms_page_template_id);
    if (text.empty())
    {
        if (report != nullptr)
            report->ReportError("The page template is missing from the program.");
        return {};
    }

    std::string title = "Untitled";
    if (!m_file->IsDefaultFilename() && m_file->GetFilename().GetLength() > 0)
    {
        std::string folder, name, extension;
        MJOSPath::Split(static_cast<const char*>(m_file->GetFilename()), folder, name, extension);
        title = name;
    }
    // The name serves as the object's id and the embed's name, so it is turned into an identifier.
    // It goes into the page without EscapeHTML, unlike the title it is made from.
    MJString movieName(title.c_str());
    MJScriptValue::ConvertToLegalIdentifier(movieName);

    const ZANMovieProperties& movie = m_file->GetMovieProperties();
    const unsigned long colour = movie.GetBackgroundColour();
    // Red sits in the lowest byte of the colour but comes first in the page, so the bytes are
    // written from the lowest up: 0x336699 becomes 996633. The buffer holds these six digits and
    // the terminator.
    char hex[8];
    std::snprintf(hex, sizeof hex, "%02x%02x%02x", static_cast<unsigned>(colour & 0xFF),
                  static_cast<unsigned>((colour >> 8) & 0xFF),
                  static_cast<unsigned>((colour >> 16) & 0xFF));
    // A published page lies beside its movie and needs the bare file name, which lets both be
    // moved together. The test page lies in the temporary folder and needs the movie's full
    // address.
    const std::string movieFile =
        test ? MJOSPath::ToFileAddress(moviePath) : MJOSPath::GetFileName(moviePath);

    const std::string page =
        FillPage(text, {{"insert_title", EscapeHTML(title)},
                        {"insert_movie_name", static_cast<const char*>(movieName)},
                        {"insert_colour", hex},
                        {"insert_swf_file", EscapeHTML(movieFile)},
                        {"insert_width", std::to_string(movie.GetMovieWidth())},
                        {"insert_height", std::to_string(movie.GetMovieHeight())},
                        {"insert_menu", movie.GetDisableRightClick() ? "false" : "true"}});

    std::string path;
    if (test)
    {
        // GetTemporaryFolder has already told the user why when it returns null; the report entry
        // is for the caller's own message.
        const char* folder = GetTemporaryFolder();
        if (folder == nullptr)
        {
            if (report != nullptr)
                report->ReportError("There is no temporary folder for the test page.");
            return {};
        }
        path = MJOSPath::Join(folder, "Ondrel Test.html");
    }
    else
        path = ReplaceExtension(moviePath, ".html");

    if (!MJOSFile::WriteFileAtomically(path, page, test))
    {
        if (report != nullptr)
            report->ReportError("The page '%s' could not be written: %s", path.c_str(),
                                MJOSError::GetLastErrorText().c_str());
        return {};
    }
    return path;
}

bool ZANBasicView::DoOverWriteWarning()
{
    const ZANPublishOptions& options = m_file->GetPublishOptions();
    const std::string moviePath = static_cast<const char*>(options.PublishPath);
    std::string first, second;
    if (MJOSFile::Exists(moviePath))
        first = moviePath;
    // The page is checked only when this publish would write one. It takes the first place when
    // the movie is not there, so second is filled only if both files exist.
    if (options.EmbedInHTML)
    {
        const std::string pagePath = ReplaceExtension(moviePath, ".html");
        if (MJOSFile::Exists(pagePath))
            (first.empty() ? first : second) = pagePath;
    }
    // With nothing to overwrite, no question is asked and the project's warning setting stays as
    // it was.
    if (first.empty())
        return true;

    MJMessageBoxRequest request;
    request.text = second.empty() ? ZANFillIn(ms_overwrite_one, {first})
                                  : ZANFillIn(ms_overwrite_two, {first, second});
    request.caption = m_frame != nullptr ? static_cast<const char*>(m_frame->GetAppName()) : "";
    request.style = MJMB::OKCancel | MJMB::IconExclamation;
    request.checkText = ms_overwrite_check;
    const MJMessageBoxAnswer answer = MJDialogService::MessageBox(request);
    m_file->GetPublishOptions().WarnBeforeOverwrite = !answer.checked;
    return answer.button != MJID::Cancel;
}

bool ZANBasicView::Publish()
{
    ZANPublishOptions& options = m_file->GetPublishOptions();
    const std::string caption =
        m_frame != nullptr ? static_cast<const char*>(m_frame->GetAppName()) : "";
    // Compression counts only from SWF version 6 on; below that the option is ignored here and no
    // warning follows.
    const bool compressed =
        m_file->GetMovieProperties().GetSWFVersion() >= 6 && options.CompressMovie;
    // The major version is the third byte of the installed version: 0x00050000 gives 5. Zero
    // stands for no player or no frame, and the warning is then skipped.
    const int player =
        m_frame != nullptr ? (m_frame->GetFlashPlayerVersionInstalled() >> 16) & 0xFF : 0;
    if (compressed && player >= 1 && player <= 5)
        MJDialogService::MessageBox(this, ms_compressed_warning, caption,
                                    MJMB::OK | MJMB::IconExclamation);
    // The compression warning above merely informs, but Cancel here ends publishing before
    // anything is written or remembered.
    if (options.WarnBeforeOverwrite && !DoOverWriteWarning())
        return false;

    const std::string moviePath = static_cast<const char*>(options.PublishPath);
    MJReportList report;
    bool published = m_file->Publish(nullptr, &report);
    std::string pagePath;
    // The page comes after the movie, and a page that fails makes the whole publish count as
    // failed, with its reason in the same report.
    if (published && options.EmbedInHTML)
    {
        pagePath = CreateHTMLFile(false, moviePath, &report);
        published = !pagePath.empty();
    }
    if (!published)
    {
        if (report.GetTotalItems() == 0)
            report.ReportError("The reason is not known.");
        MJDialogService::MessageBox(this,
                                    ZANFillIn(ms_publish_failed, {moviePath}) + ReportText(report),
                                    caption, MJMB::OK | MJMB::IconStop);
        return false;
    }

    // Both paths change together, after everything has succeeded. Without a page pagePath is
    // empty, which clears an earlier page so that RunLastPublished turns to the new movie.
    m_lastMoviePath = moviePath;
    m_lastPagePath = pagePath;
    if (m_frame != nullptr)
        m_frame->SetLastPublished(m_file.get());
    // This must follow the assignments above, because RunLastPublished reads the two paths.
    if (options.TestAfterPublish)
        RunLastPublished();
    return true;
}

void ZANBasicView::RunLastPublished()
{
    const std::string caption =
        m_frame != nullptr ? static_cast<const char*>(m_frame->GetAppName()) : "";
    auto fail = [&](const char* message, const std::string& why)
    {
        MJDialogService::MessageBox(this, message + ("\n" + why), caption,
                                    MJMB::OK | MJMB::IconExclamation);
    };

    // The message names what could not be opened, then why.
    auto openFailed = [&](const std::string& path)
    { fail(ms_run_failed, "'" + path + "'\n" + MJOSError::GetLastErrorText()); };
    // A page is preferred to the bare movie. If it cannot be opened, the movie is not tried in its
    // place.
    if (!m_lastPagePath.empty())
    {
        if (!MJOSDesktop::Open(m_lastPagePath))
            openFailed(m_lastPagePath);
        return;
    }
    if (m_lastMoviePath.empty())
    {
        fail(ms_run_failed, "The movie has not been published since the project was opened.");
        return;
    }
    if (MJOSDesktop::Open(m_lastMoviePath))
        return;
    // No program opened the movie by itself, so a test page is made around it and opened instead.
    MJReportList report;
    const std::string page = CreateHTMLFile(true, m_lastMoviePath, &report);
    if (page.empty())
    {
        // ReportText begins with a line break and fail adds one of its own, so the first character
        // is cut off, unless the report is empty.
        fail(ms_test_page_failed, ReportText(report).substr(report.GetTotalItems() > 0 ? 1 : 0));
        return;
    }
    // Remembered even before it is opened: the next run goes straight to this page, until a
    // publish sets the paths anew.
    m_lastPagePath = page;
    if (!MJOSDesktop::Open(page))
        openFailed(page);
}

void ZANBasicView::OnFilePublishCommand(MJUIElement*)
{
    ZANPublishDialog dialog(*m_file, GetDefaultPublishPath(), m_frame);
    if (dialog.DoModal() == MJDialog::IdOK)
        Publish();
}

void ZANBasicView::OnFilePublishQuickCommand(MJUIElement* element)
{
    // Without an output path there is nowhere to publish to, so the dialog is shown, just as for
    // the plain Publish command.
    if (m_file->GetPublishOptions().PublishPath.GetLength() == 0)
        OnFilePublishCommand(element);
    else
        Publish();
}

void ZANBasicView::OnMoviePropertiesCommand(MJUIElement*)
{
    ZANMoviePropertiesDialog dialog(m_file.get(), m_frame);
    dialog.DoModal();
}
