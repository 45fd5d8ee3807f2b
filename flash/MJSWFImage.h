#pragma once
// A bitmap for bitmap fills: the data of a JPEG file passed through, or the
// pixels of a device-independent bitmap written losslessly (32-bit ARGB, alpha
// premultiplied, deflated). A transparent colour (0xFFFFFFFF for none, else a
// colour word with red in the low byte) and a tolerance make the pixels close
// to it transparent.

#include "flash/MJFImageTags.h"
#include "flash/MJSWFObject.h"

#include "MJUTIL/MJDIBBuffer.h"
#include "MJUTIL/MJString.h"

#include <memory>
#include <vector>

namespace MJFlash
{

class MJSWFImage : public MJSWFEntity
{
public:
    enum ImageOutputType
    {
        kJPEGFromFile = 1,
        kLosslessFromBitmap = 2,
    };
    static constexpr unsigned long kNoTransparentColour = 0xFFFFFFFF;

    MJSWFImage();
    ~MJSWFImage() override;

    // The JPEG file's data; quality is kept for a re-encoding that passing
    // the file through never needs.
    void SetFileImage(int type, const char* file_name, unsigned long transparent_colour,
                      int tolerance, int quality);
    // The JPEG file's pixels as the caller decoded them (this library has no
    // JPEG decoder), taken over; called after SetFileImage. With a transparent
    // colour they give the alpha plane of a DefineBitsJPEG3; without them a
    // transparent colour fails the write.
    void SetDecodedPixels(MJDIBBuffer* buffer) { m_buffer.reset(buffer); }
    // The JPEG file's data as the caller has already read (and checked) it;
    // called after SetFileImage, it keeps the file from being read again.
    void SetFileData(std::vector<uint8_t> data)
    {
        m_jpeg = std::make_shared<const std::vector<uint8_t>>(std::move(data));
    }
    // The bitmap's pixels; the image takes the buffer over.
    void SetBitmapBufferImage(MJDIBBuffer* buffer, unsigned long transparent_colour, int tolerance);
    // Whether a 32-bit bitmap's fourth byte is its alpha.
    void SetAlpha(bool alpha) { m_alpha = alpha; }

    // Size and depth, when the caller knows them; they are then not read.
    void SetWidth(int width);
    void SetHeight(int height);
    void SetBitDepth(int depth);
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    int GetBitDepth() const { return m_depth; }
    void GetSize(int& width, int& height) const;

    int GetOutputType() const { return m_type; }
    unsigned long GetTransparentColour() const { return m_transparent_colour; }
    int GetTolerance() const { return m_tolerance; }

    // Reads the size from the JPEG file or the bitmap when not known; false
    // (with GetErrorText) when the image cannot be read.
    bool LoadImageDetails();
    // A new DefineBitsJPEG2 tag (or DefineBitsJPEG3 with an alpha plane) with
    // the current character id; null on failure.
    std::unique_ptr<MJFImageTag> GetJPEGImageTag();
    // A new DefineBitsLossless2 tag with the current character id; null on
    // failure.
    std::unique_ptr<MJFDefineBitsLossless2Tag> GetLosslessImageTag();
    const MJString& GetErrorText() const { return m_error; }

    bool Write(MJSWFFile& file) override;

private:
    bool Fail(const char* message);
    bool IsTransparent(uint8_t red, uint8_t green, uint8_t blue) const;
    // The deflated alpha plane of the decoded JPEG pixels, rows from the top;
    // null (with the reason) when they do not fit the JPEG.
    MJSWFSharedBytes MakeJPEGAlpha();

    int m_type = 0;
    MJString m_file_name;
    std::unique_ptr<MJDIBBuffer> m_buffer;
    unsigned long m_transparent_colour = kNoTransparentColour;
    int m_tolerance = 0;
    int m_quality = 75;
    bool m_alpha = false;
    int m_width = 0;
    int m_height = 0;
    int m_depth = 0;
    bool m_size_known = false;
    MJSWFSharedBytes m_jpeg;
    MJString m_error;
};

} // namespace MJFlash
