#include "io/text_width.h"

namespace vorande {

double TextWidthPoints(const std::string& text, int points)
{
    double ems = 0;
    for (const unsigned char c : text) {
        if (c >= 0x80 && c < 0xC0) continue;  // the rest of a UTF-8 sequence
        if (c >= '0' && c <= '9')
            ems += 0.556;
        else if (c == '.' || c == ',' || c == ' ' || c == 'i' || c == 'l' || c == 'j')
            ems += 0.25;
        else if (c == '(' || c == ')' || c == '-' || c == 'f' || c == 't' || c == 'r' || c == '/')
            ems += 0.333;
        else if (c == 'm' || c == 'w' || c == '%' || c == 'M' || c == 'W')
            ems += 0.85;
        else if (c >= 'A' && c <= 'Z')
            ems += 0.667;
        else
            ems += 0.556;
    }
    return ems * points;
}

}  // namespace vorande
