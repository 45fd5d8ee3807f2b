#pragma once
// What the program offers to the clipboard or to a drag: a set of formats,
// each either given now (CacheData) or only announced and rendered when a
// reader first asks (DelayRenderData, then OnRenderData). A rendered format
// is kept, so a source renders each format at most once.
//
// Each live source has a token, a number no other source of this process
// ever gets: a private format can carry the token of its source, and a
// reader finds the source again with FromToken, which answers null once the
// source has gone. Addresses never travel.
//
// User-interface thread only.

#include <cstdint>
#include <string>
#include <vector>

class MJDataSource
{
public:
    MJDataSource();
    MJDataSource(const MJDataSource&) = delete;
    MJDataSource& operator=(const MJDataSource&) = delete;
    // A source that the clipboard still holds gives the clipboard up first
    // (its content is then empty).
    virtual ~MJDataSource();

    // Offers the format's data now (replacing an earlier offer of it).
    void CacheData(unsigned format, std::string data);
    // Announces the format; its data is rendered when first asked for.
    void DelayRenderData(unsigned format);
    // Withdraws every format.
    void Empty();
    bool IsOffered(unsigned format) const;
    // In the order first offered.
    std::vector<unsigned> GetFormats() const;
    // The format's data: given, or rendered now and kept. False when the
    // format is not offered or rendering failed (it is then asked again next
    // time).
    bool GetData(unsigned format, std::string& data);

    // Renders an announced format; the default asks OnRenderGlobalData.
    virtual bool OnRenderData(unsigned format, std::string& data);
    // A block of memory for the format; the default has none.
    virtual bool OnRenderGlobalData(unsigned format, std::string& data);

    // Puts the source on the clipboard, which takes it over: it must have
    // been made with new, and the clipboard deletes it when new content
    // arrives or at the flush.
    void SetClipboard();
    // See MJClipboard::Flush.
    static void FlushClipboard();
    // The source holding the clipboard's content; null when none does.
    static MJDataSource* GetClipboardOwner();

    // Runs a drag of this source until the user drops it or cancels (see
    // MJDropTarget.h); answers the effect the drop had (MJDropEffect), None
    // when cancelled or refused. A source the clipboard holds is refused (the
    // clipboard may delete it while the drag runs): drag a source of its own.
    unsigned DoDragDrop(unsigned allowedEffects);

    std::uint32_t GetToken() const { return m_token; }
    static MJDataSource* FromToken(std::uint32_t token);

private:
    struct Offer
    {
        unsigned format = 0;
        bool rendered = false;
        std::string data;
    };
    Offer* Find(unsigned format);
    const Offer* Find(unsigned format) const;

    std::vector<Offer> m_offers;
    std::uint32_t m_token = 0;
};
