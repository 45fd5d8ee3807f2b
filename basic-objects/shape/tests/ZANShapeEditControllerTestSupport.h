#pragma once

// What the shape edit controller's tests share: a controller over one shape
// shown nowhere, a square contour, and a fixture that places the shape in a
// project with the shape options registered.

#include "basic-objects/objects/tests/ZANBasicObjectsTestSupport.h"
#include "basic-objects/shape/ZANShapeEditController.h"
#include "basic-objects/shape/ZANShapeItemPolyCurve.h"
#include "basic-objects/shape/ZANShapeObject.h"
#include "basic-objects/shape/ZANShapeOptions.h"
#include "editor-core/host/ZANOptionsManager.h"

namespace ZANShapeEditControllerTesting
{
// The controller over one shape, shown nowhere.
class TestController : public ZANShapeEditController
{
public:
    MJVEView* GetShapeView() override { return nullptr; }
    ZANShapeObject* GetShapeObject() override { return m_shape; }
    const MJGeometry::MJTransformation2D& GetShapeTransformation() override { return m_identity; }
    using ZANShapeEditController::AlignGetObjectRect;
    using ZANShapeEditController::AlignGetSelectedObjectIndices;
    using ZANShapeEditController::AlignGetTotalObjects;
    using ZANShapeEditController::AlignPrepareObjects;
    using ZANShapeEditController::AlignReorderObjects;
    using ZANShapeEditController::AlignSetObjectRect;
    using ZANShapeEditController::GetPointSlope;

    ZANShapeObject* m_shape = nullptr;
    MJGeometry::MJTransformation2D m_identity;
};

// A square contour of lines from (x, y), clockwise on the screen.
inline ZANShapeItemPolyCurve::Contour Square(double x, double y, double size)
{
    return {{0, x, y}, {0, x + size, y}, {0, x + size, y + size}, {0, x, y + size}};
}

// A shape placed in the fixture's project, edited by m_controller.
class Fixture : public ZANBasicObjectsTest
{
protected:
    void SetUp() override
    {
        ZANBasicObjectsTest::SetUp();
        ZANShapeOptions::RegisterObjectType(m_app->GetComponentManager());
        m_app->GetOptionsManager().Initialise();
        m_shape = MJAutoInterface2<ZANShapeObject>(new ZANShapeObject);
        Place(MJAutoInterface2<ZANObject>(m_shape), 0, 0);
        m_controller.m_shape = m_shape.Get();
    }
    void TearDown() override
    {
        m_controller.m_shape = nullptr;
        m_shape->CleanUp();
        m_shape = MJAutoInterface2<ZANShapeObject>();
        ZANBasicObjectsTest::TearDown();
    }

    MJAutoInterface2<ZANShapeObject> m_shape;
    TestController m_controller;
};
} // namespace ZANShapeEditControllerTesting
