#pragma once
// The stage tool that makes an image: a click makes one at the picture's own
// size, a drag one of the dragged box with the picture fitted and centred;
// then the user chooses the file, and cancelling that leaves the project as
// it was.

#include "basic-objects/objects/ZANImageObject.h"
#include "basic-objects/objects/ZANObjectCreatorTool.h"

class ZANImageCreatorTool : public ZANObjectCreatorTool
{
public:
    explicit ZANImageCreatorTool(IZANFrameView* frameView);

protected:
    void CreateObject(bool clicked, const MJDrawSize& size) override;
    // Asks for the picture file.
    bool DoFinalCreation() override;
    // "Create Image".
    void InitialiseCommand() override;
    // "Image Tool".
    MJString GetToolName() const override;

private:
    MJAutoInterface2<ZANImageObject> m_image;
};
