#pragma once
// The standard controls' window classes.
//
// A control is an object of its class (MJButton, MJStatic, MJScrollBar) made with Create;
// a dialog template that names the class ("Button", "Static") gets one from
// the class's factory. A window made of the class by a plain MJWnd object has
// the class's background and cursor only.

// Registers "Button", "Static", "ScrollBar", "Edit", "TabControl", "TrackBar", "UpDown"
// and "Progress" once; later calls do nothing.
void MJRegisterControlClasses();
