#pragma once
// The standard controls' window classes.
//
// A control is an object of its class (MJButton, MJEdit, MJListBox, MJTreeCtrl
// ...) made with Create; a dialog template that names the class ("Button",
// "Edit") gets one from the class's factory. A window made of the class by a
// plain MJWnd object has the class's background and cursor only.

// Registers the classes of every control of this library once; later calls do
// nothing.
void MJRegisterControlClasses();
