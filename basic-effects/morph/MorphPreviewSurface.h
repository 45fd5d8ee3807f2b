#pragma once
// What one stage draw of a morph works with: the object drawn once into a
// picture at one pixel per 20 twips, that picture as the texture, the
// destination picture, and the mapping between them.

#include "editor-core/vector/MJVEDrawBuffer.h"
#include "gfx/MJGfxSurfaceDib.h"
#include "gfx/MJTexMapData.h"
#include "platform/draw/MJDrawTypes.h"

#include <memory>

class MorphPreviewSurface
{
public:
    // The object's bounding rectangle when the surface was made.
    MJDrawRect m_bounds;
    MJVEDrawBuffer m_drawBuffer;
    std::unique_ptr<MJGfxSurfaceDib> m_textureSurface;
    std::unique_ptr<MJGfxSurfaceDib> m_destinationSurface;
    MJTexMapData m_mappingData;
};
