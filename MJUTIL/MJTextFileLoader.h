#pragma once
// Loads a text file whole into one zero-terminated buffer, with each CR LF
// turned into LF.

class MJTextFileLoader
{
public:
    MJTextFileLoader() = default;
    MJTextFileLoader(const MJTextFileLoader&) = delete;
    MJTextFileLoader& operator=(const MJTextFileLoader&) = delete;
    ~MJTextFileLoader();

    // False when the file's size cannot be taken or it cannot be read; the
    // previous text is then gone too.
    bool Load(const char* fileName);
    // Null until a file is loaded.
    const char* GetText() const { return m_text; }
    operator const char*() const { return m_text; }

private:
    void Free();

    char* m_text = nullptr;
};
