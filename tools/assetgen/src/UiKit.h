#pragma once
// Reusable interface pieces: glossy buttons, framed panels, title ribbons, text pictures
// and the prop icons, shared by the play-scene UI and the dialogs.

#include "Draw.h"

#include <string>

namespace ag {

enum class Tone { Blue, Green, Red, Gold, Purple, Grey, Orange };
Rgb toneTop(Tone t);
Rgb toneBottom(Tone t);

// A glossy pill button with a label (Chinese font). pressed: darker and lower.
Image buttonImage(int w, int h, const std::string& label, Tone tone, double fontSize,
                  bool pressed = false);
// A round button with a symbol or an icon image drawn into it.
Image roundButton(int d, Tone tone, const Image& icon, bool pressed = false);
// A close button (an X in a red circle).
Image closeButton(int d, bool pressed = false);
// A dialog panel: dark sea-blue body, gold frame, optional title plate.
Image panelImage(int w, int h, const std::string& title, double titleSize = 28);
// Fills (x, y, w, h) on cr with the panel look.
void drawPanel(cairo_t* cr, double x, double y, double w, double h, double r);
// A picture of a text line with gradient fill and outline.
Image textImage(const std::string& s, double size, Font font, Rgb top, Rgb bottom, Rgb outline,
                double outlineW, int padX = 8, int padY = 6);
// The same for a text of the pictures' language: the picture has the size of the Chinese one,
// and an English text is fitted into it.
Image textImage(const char* zh, const char* en, double size, Font font, Rgb top, Rgb bottom,
                Rgb outline, double outlineW, int padX = 8, int padY = 6);
// Title ribbon with text.
Image ribbon(int w, int h, const std::string& s, double size, Rgb band);
// A glowing sun-burst behind things.
void burst(cairo_t* cr, P c, double r, int rays, Rgb col, double phase = 0);

// Prop icons.
void drawBombIcon(cairo_t* cr, P c, double r);
void drawLaserIcon(cairo_t* cr, P c, double r);
void drawEnergyIcon(cairo_t* cr, P c, double r);
void drawFoodIcon(cairo_t* cr, P c, double r);
void drawCoinIcon(cairo_t* cr, P c, double r);
void drawCoinPile(cairo_t* cr, P c, double w);
void drawVoucherIcon(cairo_t* cr, P c, double r, const std::string& amount);
void drawGiftIcon(cairo_t* cr, P c, double r);
Image iconImage(int size, void (*fn)(cairo_t*, P, double));

}  // namespace ag
