// The picture buttons of the page's forms, dressed from one table each: object name,
// picture strip, the form's caption and a tool tip.
#pragma once

#include <initializer_list>

class QImageButton;

struct PictureButton
{
    QImageButton* button;
    const char* name;
    const char* picture; // under the Resources folder
    const char* text = "";
    const char* tip = ""; // none when empty
};

void dressButtons(std::initializer_list<PictureButton> buttons);
