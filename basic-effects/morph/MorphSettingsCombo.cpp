/*
 * Puts a combo's face picture and its popup's template into the plug-in's module, which must
 * happen before such a combo is created, since its OnCreate loads the picture there.
 */
#include "basic-effects/morph/MorphSettingsCombo.h"

#include <utility>

void MorphAddComboResources(unsigned imageId, MJBitmap image, unsigned templateId, int width,
                            int height, std::vector<MJDialogControl> controls)
{
    MJOSModule& module = ZANGetBasicEffectsModule();
    MJAddBitmapResource(module, imageId, std::move(image));
    MJDialogResource popup{
        templateId,      "", MJWS::Popup | MJWS::Border | MJDS::SetFont, 0, 0, width, height,
        "MS Sans Serif", 8};
    popup.controls = std::move(controls);
    MJAddDialogResource(module, popup);
}
