#pragma once
// The settings store: the current user's tree of keys holding named values
// (texts, 32-bit integers, binary blocks), in place of a registry.
//
// Keys are named by backslash-separated paths whose first three levels are
// "Software\<company>\<application>"; every key below such a path belongs to
// the store of that application, kept in one file,
// $XDG_CONFIG_HOME/<company>/<application>/settings.txt (default ~/.config).
// Key and value names are compared without regard to ASCII case and keep the
// case they were created with.
//
// When changes reach the disk: a store is read when its first key is opened
// and written back (atomically: a temporary file renamed over the old one)
// when its last open key is closed, if anything changed, and whenever Flush is
// called. A file damaged in the middle loads as far as it is readable; the
// store then says so (GetLoadState), and before the first save a copy of the
// damaged file is kept beside it as "settings.damaged". A file that exists but
// cannot be read at all is never overwritten.

#include <cstdint>
#include <memory>
#include <string>

enum class MJOSSettingsType
{
    None,
    String,
    Integer,
    Binary
};

struct MJOSSettingsValue
{
    MJOSSettingsType m_type = MJOSSettingsType::None;
    std::string m_data; // the text, or the bytes of a binary value
    uint32_t m_integer = 0;
};

enum class MJOSSettingsLoad
{
    New,          // there was no file yet
    Whole,        // the whole file was read
    StoppedEarly, // the file is damaged: what came before the damage was read
    Unreadable    // the file could not be read; the store starts empty and is not saved
};

class MJOSSettingsKey
{
public:
    MJOSSettingsKey();
    MJOSSettingsKey(const MJOSSettingsKey&) = delete;
    MJOSSettingsKey& operator=(const MJOSSettingsKey&) = delete;
    MJOSSettingsKey(MJOSSettingsKey&& other) noexcept;
    MJOSSettingsKey& operator=(MJOSSettingsKey&& other) noexcept;
    ~MJOSSettingsKey();

    // Opens the key of that path, creating every missing level. A path that does
    // not start with "Software\<company>\<application>", has an empty level, or
    // whose company or application is "." or ".." or holds "/", is refused.
    bool Create(const std::string& path);
    // Opens the key of that path only when it exists.
    bool Open(const std::string& path);
    // The same below an open key ("a\b"); an empty path opens that key again.
    bool Create(const MJOSSettingsKey& parent, const std::string& subPath);
    bool Open(const MJOSSettingsKey& parent, const std::string& subPath);
    // Closes the key; when it was the last open key of its store, saves the store
    // if it changed and answers whether that save worked.
    bool Close();
    bool IsOpen() const { return m_node != nullptr; }
    // The key's path as it was opened.
    const std::string& GetPath() const { return m_path; }

    // Reads fail (false) for a missing value and for one of another type.
    bool QueryValue(const std::string& name, MJOSSettingsValue& value) const;
    bool GetString(const std::string& name, std::string& text) const;
    bool GetInteger(const std::string& name, uint32_t& number) const;
    bool GetBinary(const std::string& name, std::string& bytes) const;

    // Creates or replaces a value. Names may hold any character but "\0".
    bool SetValue(const std::string& name, const MJOSSettingsValue& value);
    bool SetString(const std::string& name, const std::string& text);
    bool SetInteger(const std::string& name, uint32_t number);
    bool SetBinary(const std::string& name, const std::string& bytes);
    // False when there is no such value.
    bool DeleteValue(const std::string& name);
    // Deletes the sub key and every key below it; keys still open there then fail
    // every operation. False when there is no such sub key.
    bool DeleteSubKey(const std::string& name);

    // Values in the order they were created; sub keys likewise.
    size_t GetValueCount() const;
    size_t GetSubKeyCount() const;
    bool EnumValue(size_t index, std::string& name, MJOSSettingsValue* value = nullptr) const;
    bool EnumSubKey(size_t index, std::string& name) const;

    // How the key's store was loaded, and the reader's message when it stopped
    // early or could not read the file.
    MJOSSettingsLoad GetLoadState() const;
    std::string GetLoadMessage() const;
    // The file of this key's store.
    std::string GetStoreFile() const;

    // Writes this key's store now if it changed.
    bool Flush();
    // Writes every open store that changed.
    static bool FlushAll();

    struct Node;
    struct Store;

private:
    bool OpenPath(const std::string& path, bool create);
    bool OpenBelow(const MJOSSettingsKey& parent, const std::string& subPath, bool create);
    bool Usable() const;

    std::shared_ptr<Store> m_store;
    std::shared_ptr<Node> m_node;
    std::string m_path;
};
