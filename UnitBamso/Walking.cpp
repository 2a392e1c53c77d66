// Bamso walks towards the red marker in 15-pixel steps and changes scene when
// he passes the window's thresholds.

#include "UnitBamso/UnitBamso.h"

#include <array>

namespace bamso {

namespace {
// The click's fixed offsets from the window's outer corner; they do not follow
// the real frame and menu bar.
constexpr int kClickOffsetX = 8;
constexpr int kClickOffsetY = 48;
constexpr int kStep = 15;
} // namespace

void TForm1::FormClick()
{
    const kit::Point cursor = platform().cursorPos();
    ShapeCel->setTop(cursor.y - top() - kClickOffsetY);
    ShapeCel->setLeft(cursor.x - left() - kClickOffsetX);
    TimerMove->start();
}

kit::Point TForm1::approachPoint(const kit::Element& object) const
{
    // FormClick puts the marker at the click less the fixed offsets, and
    // Bamso stops once his reference point (his left + 23) lies within
    // (marker - 20, marker + 5): his left then lies within (marker - 43,
    // marker - 18). The marker is chosen so that his whole picture stays
    // clear of the object, and his reference point of the window's edges.
    const kit::Rect b = object.bounds();
    const int width = ImageBamso->width();
    const int rightOf = b.right() + 44; // his left > the object's right
    const int leftOf = b.left - width + 16; // his right < the object's left
    const bool rightFits = rightOf + 5 < state.RightEdge;
    const bool leftFits = leftOf - 20 > state.LeftEdge;
    const bool fromRight = state.HeroX > b.left + b.width / 2;
    const int marker = (fromRight && rightFits) || !leftFits ? rightOf : leftOf;
    const int x = marker + kClickOffsetX - frame().clientLeft;
    return {x, b.top + b.height / 2};
}

void TForm1::TimerMoveTimer()
{
    state.GoingLeft = ShapeCel->left() - 5 < state.HeroX ? 1 : 0;
    StepHero();
}

void TForm1::StepHero()
{
    TimerFazy->start();
    ImageBamso->setLeft(ImageBamso->left() + (state.GoingLeft == 1 ? -kStep : kStep));
    // Arrival is judged against where he stood before this step.
    const int target = ShapeCel->left();
    if (state.HeroX - 5 < target && target < state.HeroX + 20) {
        TimerFazy->stop();
        TimerMove->stop();
        ImageBamso->copyPictureFrom(state.GoingLeft == 1 ? *ImageBamso0 : *ImageBamso12);
    }
    state.HeroX = ImageBamso->left() + 23;
    UpdateScene();
}

void TForm1::TimerFazyTimer()
{
    const std::array<kit::Image*, 6> left{ImageBamso1, ImageBamso2, ImageBamso3,
                                          ImageBamso4, ImageBamso5, ImageBamso6};
    const std::array<kit::Image*, 6> right{ImageBamso7,  ImageBamso8,  ImageBamso9,
                                           ImageBamso10, ImageBamso11, ImageBamso12};
    const int phase = state.WalkPhase;
    if (phase >= 0 && phase < 6)
        ImageBamso->copyPictureFrom(*(state.GoingLeft == 1 ? left : right)[static_cast<std::size_t>(phase)]);
    // Pascal's mod keeps the dividend's sign, as C++'s % does.
    state.WalkPhase = static_cast<std::int8_t>((phase + 1) % 6);
}

void TForm1::UpdateScene()
{
    ApplyEdgeRules();
    ShowSceneContents();
}

void TForm1::ApplyEdgeRules()
{
    // One row per scene change. The rows are tried from the far end inwards, so a
    // scene just entered is not tested again in the same pass.
    struct SceneChange {
        std::uint8_t from;
        kit::Image* up;
        kit::Image* down;
        std::uint8_t to;
    };
    const SceneChange goingRight[] = {
        {3, ImageTown, ImageKuchnia, 4},
        {2, ImageFarm, ImagePiwnica, 3},
        {1, ImageSchool, ImageKorytarz, 2},
    };
    const SceneChange goingLeft[] = {
        {2, ImagePark, ImageKomorka, 1},
        {3, ImageSchool, ImageKorytarz, 2},
        {4, ImageFarm, ImagePiwnica, 3},
    };
    auto enter = [this](const SceneChange& c, int heroLeft) {
        ImageUp->copyPictureFrom(*c.up);
        ImageDown->copyPictureFrom(*c.down);
        state.Scene = c.to;
        ImageBamso->setLeft(heroLeft);
    };

    if (state.HeroX > state.RightEdge) {
        for (const SceneChange& c : goingRight)
            if (state.Scene == c.from)
                enter(c, 20);
    }
    if (state.HeroX < state.LeftEdge) {
        for (const SceneChange& c : goingLeft) {
            if (state.Scene != c.from)
                continue;
            enter(c, state.RightEdge - 40);
            // Back in the park at stage 2 the key lies waiting.
            if (c.to == 1 && state.Stage == 2)
                ImageKey->show();
            // Coming back from the farm, the mouse starts again at the corridor's left.
            if (c.to == 2)
                ImageMouse->setLeft(0);
        }
    }
}

} // namespace bamso
