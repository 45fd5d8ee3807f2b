#pragma once
// The media file types the program recognises, each a bit value with its list
// of file-name patterns.

class MJMediaType
{
public:
    enum eType : unsigned
    {
        eTypeNone = 0,
        eTypeBMP = 1,
        eTypeCGM = 2,
        eTypeJPEG = 4,
        eTypePCX = 8,
        eTypePNG = 16,
        eTypeTGA = 32,
        eTypeGIF = 256,
        eTypeTIFF = 512,
        eTypePCD = 1024,
        eTypeWMF = 2048,
        eTypeEMF = 4096,
        eTypeCDR = 8192,
        eTypeAnimatedGIF = 16384,
        eTypeFLIC = 32768,
        eTypeAVI = 65536,
        eTypeMPEG = 131072,
        eTypeMOV = 262144,
        eTypeASF = 524288,
        eTypeSWF = 1048576,
        eTypeWAV = 2097152,
        eTypeMIDI = 4194304,
        eTypeMP3 = 8388608,
        eTypeTXT = 16777216,
        eTypeRTF = 33554432,
        eTypeCUR = 67108864,
        eTypeANI = 134217728,
        eTypeHTML = 268435456,
        eTypeICO = 536870912
    };

    // The type's pattern list ("*.jpg; *.jpeg"); null for any other value.
    static const char* GetFormatExtension(eType type);
    // The first type, in table order, one of whose patterns names the extension
    // (dot included, any case); 0 when none does, or for a null extension.
    static eType GetTypeFromExtension(const char* extension);
    static const eType* GetFileTypes() { return ms_file_types; }
    static int GetNumFileTypes() { return ms_number_file_types; }

    static const int ms_number_file_types = 28;
    static const eType ms_file_types[ms_number_file_types];

private:
    struct Name
    {
        eType m_type;
        const char* m_patterns;
    };
    static const Name m_names[ms_number_file_types];
};
