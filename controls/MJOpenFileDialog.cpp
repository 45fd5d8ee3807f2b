#include "controls/MJOpenFileDialog.h"

#include <string>

MJOpenFileDialog::MJOpenFileDialog(int type, const MJString& documentText, const MJString& filter,
                                   const MJString& initialName, MJWnd* parent)
    : m_type(type), m_documentText(documentText), m_filter(filter), m_initialName(initialName),
      m_parent(parent)
{
}

MJOpenFileDialog::~MJOpenFileDialog() = default;

void MJOpenFileDialog::SetDefaultExtension(const MJString& extension)
{
    std::string text = static_cast<const char*>(extension);
    while (!text.empty() && text.front() == '.')
        text.erase(0, 1);
    m_defaultExtension = text.c_str();
}

int MJOpenFileDialog::DoModal()
{
    m_pathName = "";
    const bool save = m_type == TypeSave;

    MJFileDialogRequest request;
    request.owner = m_parent;
    request.save = save;
    request.title =
        std::string(save ? "Save " : "Open ") + static_cast<const char*>(m_documentText);
    const std::string initial = static_cast<const char*>(m_initialName);
    const size_t slash = initial.rfind('/');
    if (slash != std::string::npos)
    {
        request.folder = slash == 0 ? "/" : initial.substr(0, slash);
        request.fileName = initial.substr(slash + 1);
    }
    else
        request.fileName = initial;
    request.filters = ParseFilter(m_filter);
    request.defaultExtension = static_cast<const char*>(m_defaultExtension);
    request.overwritePrompt = save;
    request.fileMustExist = !save;

    const MJFileDialogAnswer answer = MJDialogService::FileDialog(request);
    if (!answer.ok || answer.paths.empty() || answer.paths.front().empty())
        return MJID::Cancel;
    MJString path = answer.paths.front().c_str();
    if (save)
        path = AddDefaultExtension(path, m_defaultExtension);
    m_pathName = path;
    return MJID::OK;
}

std::vector<MJFileFilter> MJOpenFileDialog::ParseFilter(const char* filter)
{
    std::vector<MJFileFilter> filters;
    if (filter == nullptr)
        return filters;
    std::vector<std::string> fields;
    std::string field;
    for (const char* c = filter; *c != '\0'; ++c)
    {
        if (*c == '|')
        {
            if (field.empty())
                break; // "||": the end of the list
            fields.push_back(field);
            field.clear();
        }
        else
            field += *c;
    }
    // A last field without its closing bar still counts.
    if (!field.empty())
        fields.push_back(field);

    for (size_t i = 0; i + 1 < fields.size(); i += 2)
    {
        MJFileFilter entry;
        entry.name = fields[i];
        const std::string& patterns = fields[i + 1];
        size_t start = 0;
        while (start <= patterns.size())
        {
            size_t end = patterns.find(';', start);
            if (end == std::string::npos)
                end = patterns.size();
            std::string pattern = patterns.substr(start, end - start);
            const size_t first = pattern.find_first_not_of(' ');
            const size_t last = pattern.find_last_not_of(' ');
            if (first != std::string::npos)
                entry.patterns.push_back(pattern.substr(first, last - first + 1));
            start = end + 1;
        }
        if (!entry.patterns.empty())
            filters.push_back(entry);
    }
    return filters;
}

MJString MJOpenFileDialog::AddDefaultExtension(const MJString& path, const MJString& extension)
{
    const std::string text = static_cast<const char*>(path);
    if (extension.GetLength() == 0 || text.empty() || text.back() == '/')
        return path;
    const size_t slash = text.rfind('/');
    const std::string name = slash == std::string::npos ? text : text.substr(slash + 1);
    // A leading dot names a hidden file, not an extension.
    if (name.find('.', 1) != std::string::npos && name.back() != '.')
        return path;
    std::string result = text;
    if (result.back() != '.')
        result += '.';
    result += static_cast<const char*>(extension);
    return MJString(result.c_str());
}
