#pragma once
// One extra SWF object that an effect shows beside its instance (a particle,
// a triangle, a character of a text): the state wanted in the frame being
// written and the state last written, so that ZANEffectBase's
// PlaceEffectObjects writes only what changed. The effect types make and own
// these records, and may derive their own (deleted through the base).

#include "flash/MJSWFColourTransformation.h"
#include "flash/MJSWFObject.h"
#include "flash/MJSWFTransformation.h"

#include "MJUTIL/MJAutoInterface2.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

class ZANEffectBaseObject
{
public:
    ZANEffectBaseObject() = default;
    ZANEffectBaseObject(const ZANEffectBaseObject&) = default;
    ZANEffectBaseObject& operator=(const ZANEffectBaseObject&) = default;
    virtual ~ZANEffectBaseObject() = default;

    // Wanted in this frame.
    MJAutoInterface2<MJFlash::MJSWFObject> m_swfObject;
    bool m_show = true;
    int m_depth = 0;
    // -1: clips nothing.
    int m_clipDepth = -1;
    MJFlash::MJSWFTransformation m_transformation;
    MJFlash::MJSWFColourTransformation m_colourTransformation;
    // -1: no morph ratio.
    int m_ratio = -1;

    // As last written.
    bool m_placed = false;
    MJAutoInterface2<MJFlash::MJSWFObject> m_placedObject;
    int m_placedDepth = -1;
    int m_placedClipDepth = -1;
    // As the file stores them, which is what decides whether they changed.
    MJFlash::MJSWFEncodedMatrix m_placedTransformation;
    MJFlash::MJSWFEncodedColourTransformation m_placedColourTransformation;
    int m_placedRatio = -1;

    // The wanted transformations as last encoded, and their encodings: most
    // records keep theirs from frame to frame, and encoding is the dearer
    // part of comparing them with what was placed.
    const MJFlash::MJSWFEncodedMatrix& EncodedTransformation()
    {
        if (!m_matrixEncoded || !SameBits(m_transformation, m_encodedFrom))
        {
            m_encodedFrom = m_transformation;
            m_encoded = m_transformation.Encode();
            m_matrixEncoded = true;
            m_encodingsPlaced = false;
        }
        return m_encoded;
    }
    const MJFlash::MJSWFEncodedColourTransformation& EncodedColourTransformation()
    {
        if (!m_colourEncoded || !SameBits(m_colourTransformation, m_encodedColourFrom))
        {
            m_encodedColourFrom = m_colourTransformation;
            m_encodedColour = m_colourTransformation.Encode();
            m_colourEncoded = true;
            m_encodingsPlaced = false;
        }
        return m_encodedColour;
    }
    // Placed as it is wanted now, at the depth it was placed at: the same
    // object, clip depth, ratio and encoded transformations.
    // Placed encodings were always encoded first: the usual record, whose
    // encodings were placed, needs only the integers and the transformations
    // compared.
    bool IsPlacedAsWanted() const
    {
        if (!m_placed || m_placedObject != m_swfObject ||
            ((m_clipDepth ^ m_placedClipDepth) | (m_ratio ^ m_placedRatio)) != 0)
            return false;
        if (!m_encodingsPlaced &&
            !(m_matrixEncoded && m_colourEncoded && SameBits(m_encoded, m_placedTransformation) &&
              SameBits(m_encodedColour, m_placedColourTransformation)))
            return false;
        return SameBits(m_transformation, m_encodedFrom) &&
               SameBits(m_colourTransformation, m_encodedColourFrom);
    }
    // Notes the current encodings as the ones placed.
    void PlaceEncodings()
    {
        m_placedTransformation = m_encoded;
        m_placedColourTransformation = m_encodedColour;
        m_encodingsPlaced = true;
    }

    // Bit for bit, as the encoding sees them: equal values encode alike, and
    // encodings (integers without padding) are equal when their bits are.
    // Sixteen bytes at a time, unrolled and inline: every record is compared
    // in every frame.
    template <typename T> static bool SameBits(const T& a, const T& b)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        constexpr std::size_t bytes = sizeof(T);
        static_assert(bytes % sizeof(std::uint64_t) == 0);
        constexpr std::size_t pairs = bytes / sizeof(WordPair);
        const auto* x = reinterpret_cast<const unsigned char*>(&a);
        const auto* y = reinterpret_cast<const unsigned char*>(&b);
        const WordPair differ = DifferingBits(x, y, std::make_index_sequence<pairs>());
        if constexpr (bytes % sizeof(WordPair) == 0)
            return (differ[0] | differ[1]) == 0;
        else
        {
            std::uint64_t u, v;
            std::memcpy(&u, x + pairs * sizeof(WordPair), sizeof u);
            std::memcpy(&v, y + pairs * sizeof(WordPair), sizeof v);
            return (differ[0] | differ[1] | (u ^ v)) == 0;
        }
    }

private:
    using WordPair = std::uint64_t __attribute__((vector_size(16)));
    template <std::size_t... I>
    static WordPair DifferingBits(const unsigned char* x, const unsigned char* y,
                                  std::index_sequence<I...>)
    {
        const auto pair = [](const unsigned char* at)
        {
            WordPair p;
            std::memcpy(&p, at, sizeof p);
            return p;
        };
        if constexpr (sizeof...(I) == 0)
            return WordPair{};
        else
            return ((pair(x + I * sizeof(WordPair)) ^ pair(y + I * sizeof(WordPair))) | ...);
    }

    bool m_matrixEncoded = false;
    bool m_colourEncoded = false;
    // The placed encodings were set from the current ones.
    bool m_encodingsPlaced = false;
    MJFlash::MJSWFTransformation m_encodedFrom;
    MJFlash::MJSWFColourTransformation m_encodedColourFrom;
    MJFlash::MJSWFEncodedMatrix m_encoded;
    MJFlash::MJSWFEncodedColourTransformation m_encodedColour;
};
