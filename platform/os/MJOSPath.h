#pragma once
// Paths as the system handles them: text with "/" as the separator. These
// operations only work on the text, except where they say they ask the system.

#include <string>

class MJOSPath
{
public:
    // The two parts with exactly one "/" between them; either part may be empty.
    static std::string Join(const std::string& folder, const std::string& name);

    // "/a/b/c.txt" splits into the folder "/a/b", the name "c" and the extension
    // ".txt". A name that starts with its only dot (".profile") has no extension.
    // The folder of "/c.txt" is "/"; of "c.txt", empty.
    static void Split(const std::string& path, std::string& folder, std::string& name,
                      std::string& extension);
    static std::string GetFolder(const std::string& path);
    // The last element, extension included.
    static std::string GetFileName(const std::string& path);
    static std::string GetExtension(const std::string& path);

    static bool IsAbsolute(const std::string& path) { return !path.empty() && path[0] == '/'; }
    // Lexically tidied: repeated "/" and "." elements dropped, "x/.." pairs
    // resolved; ".." above the root stays at the root; an empty result is ".".
    static std::string Normalise(const std::string& path);
    // Relative paths are taken from the current folder; the result is normalised.
    // Empty when the current folder cannot be read.
    static std::string MakeAbsolute(const std::string& path);
    // The path with every link, "." and ".." resolved as far as the path
    // exists (asks the system); the part that does not exist is tidied
    // lexically. Relative paths are taken from the current folder. Empty for
    // an empty path.
    static std::string Canonical(const std::string& path);
    // Whether two paths name one file: their canonical paths are the same
    // (asks the system). Empty paths name no file.
    static bool IsSameFile(const std::string& first, const std::string& second);
    // The "file://" address of an absolute path: every byte but letters,
    // digits and "/-._~" written as %HH, so that "#", "?", "%" and spaces in
    // a name keep no meaning of their own.
    static std::string ToFileAddress(const std::string& path);

    // The running executable's full path and its folder (asks the system).
    static std::string GetApplicationPath();
    static std::string GetApplicationFolder();
};
