#include "ui/GeometriaJanela.h"

#include <gtest/gtest.h>

using namespace zev;

TEST(GeometriaJanela, ThreeQuartersOfTheScreenInTheBottomRightCornerAboveTheTaskbar)
{
    struct Caso {
        QRect tela, area, esperado;
        int barra;
    };
    const Caso casos[] = {
        // taskbar of 40 pixels at the bottom
        {{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, {480, 230, 1440, 810}, 40},
        // taskbar at the top: nothing below the work area
        {{0, 0, 1920, 1080}, {0, 40, 1920, 1040}, {480, 270, 1440, 810}, 0},
        // no taskbar; a second screen to the right of the first
        {{1920, 0, 1280, 1024}, {1920, 0, 1280, 1024}, {2240, 256, 960, 768}, 0},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(fAlturaBarraTarefas(c.tela, c.area), c.barra);
        EXPECT_EQ(fGeometriaJanela(c.tela, c.area), c.esperado);
    }
}

// Contents that need more than three quarters of a small screen get it, up to the work area.
TEST(GeometriaJanela, ASmallScreenGivesTheContentsTheirLeastSizeWithinTheWorkArea)
{
    const QRect tela(0, 0, 1024, 600);
    const QRect area(0, 0, 1024, 560);
    EXPECT_EQ(fGeometriaJanela(tela, area, {700, 400}), QRect(256, 110, 768, 450)) << "three quarters are enough";
    EXPECT_EQ(fGeometriaJanela(tela, area, {800, 500}), QRect(224, 60, 800, 500));
    EXPECT_EQ(fGeometriaJanela(tela, area, {1200, 700}), QRect(0, 0, 1024, 560)) << "never beyond the work area";
}
