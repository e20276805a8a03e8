// Graphics areas: what is drawn in units becomes character cells, and keys and the mouse become
// presses, drags and double clicks at points of the area.
#include "host/screen/control.h"
#include "hostif/services/graphics.h"
#include "tests/support/host_fixture.h"

namespace vyx::test {
namespace {

using host::Input;
using host::Key;

// A cell is 4 units wide and 16 high; a row's units begin 4 above its point.
struct Drawing {
  static inline std::function<void(Control*)> paint;
  static void redraw(Control* area, Window*) { paint(area); }
};

class GraphicsAreaTest : public HostTest {
 protected:
  GraphicsAreaTest() {
    pane.place = {1, 1, 4, 20};
    area = must(yuggesl(&pane, {100, 100, Drawing::redraw, nullptr}));
  }

  /// The rows of the area as they are shown.
  std::vector<std::string> shown() {
    host::Picture picture{pane.place.rows, pane.place.columns};
    area->draw(host::Surface{picture}, false);
    std::vector<std::string> rows;
    for (int row = 1; row <= pane.place.rows; ++row) rows.push_back(picture.line(row));
    return rows;
  }

  std::optional<Event> take(Key key, Position place = {}, std::string text = {}) {
    return area->take(Input{key, std::move(text), place}).event;
  }

  Pane pane;
  Control* area = nullptr;
};

TEST_F(GraphicsAreaTest, BoxesOfOneRowAreBracketsAndTallerOnesAreFramed) {
  Drawing::paint = [](Control* area) {
    yugrect(area, 4, 12, 36, 10, false);  // the second row, cells 1 to 10
    yugtext(area, 8, 22, "name");
    yugrect(area, 48, 0, 24, 32, false);  // rows 0 to 2, cells 12 to 18
  };
  EXPECT_THAT(shown(), testing::ElementsAre("            ┌─────┐", " [name    ] │     │",
                                            "            └─────┘", ""));
}

TEST_F(GraphicsAreaTest, TextStaysInsideItsClipAndTheBackgroundErases) {
  Drawing::paint = [](Control* area) {
    const GraphicsRect clip{0, 0, 11, 15};  // the first three cells of the first row
    yugclip(area, &clip);
    yugtext(area, 0, 4, "clipped");
    yugclip(area, nullptr);
    yugtext(area, 0, 20, "erased");
    yugsclr(area, yugstat(area).background);
    yugrect(area, 8, 20, 8, 1, true);
  };
  EXPECT_THAT(shown(), testing::ElementsAre("cli", "er  ed", "", ""));
}

TEST_F(GraphicsAreaTest, TheOriginMovesThePicture) {
  Drawing::paint = [](Control* area) { yugtext(area, 40, 36, "here"); };
  yugorgn(area, 32, 16);
  EXPECT_THAT(shown(), testing::ElementsAre("", "  here", "", ""));
}

TEST_F(GraphicsAreaTest, TheMouseAndTheKeyboardPressDragAndDoubleClick) {
  Drawing::paint = [](Control*) {};
  EXPECT_EQ(take(Key::press, {2, 3}), Event::press);
  EXPECT_EQ(yuggcps(area), (GraphicsPoint{8, 20}));
  EXPECT_EQ(take(Key::release, {2, 3}), Event::pointer_released);  // a click drags nothing
  EXPECT_EQ(take(Key::press, {2, 3}), Event::press);
  EXPECT_EQ(take(Key::drag, {3, 6}), std::nullopt);
  EXPECT_EQ(take(Key::release, {3, 6}), Event::drag);
  EXPECT_EQ(yugmvrc(area, {}, yuggcps(area)).point, (GraphicsPoint{20, 36}));
  EXPECT_EQ(take(Key::double_click, {1, 1}), Event::double_click);

  // From the keyboard: the pointer is now in the corner cell.
  take(Key::right);
  take(Key::down);
  EXPECT_EQ(take(Key::enter), Event::double_click);
  EXPECT_EQ(yuggcps(area), (GraphicsPoint{4, 20}));
  EXPECT_EQ(take(Key::character, {}, "d"), Event::press);
  take(Key::right);
  EXPECT_EQ(take(Key::escape), std::nullopt);  // the drag is given up, and nothing moves
  EXPECT_EQ(take(Key::character, {}, "d"), Event::press);
  take(Key::right);
  EXPECT_EQ(take(Key::character, {}, " "), Event::drag);
  EXPECT_EQ(must(yugrbrc(area, {}, {}, false)), (GraphicsPoint{12, 20}));
}

TEST_F(GraphicsAreaTest, AConfinedPointerEndsItsBandInsideTheRectangle) {
  Drawing::paint = [](Control*) {};
  const GraphicsRect within{0, 0, 15, 15};
  yugsmsm(area, &within);
  take(Key::press, {1, 1});
  take(Key::drag, {4, 10});
  take(Key::release, {4, 10});
  EXPECT_EQ(must(yugrbrc(area, {}, {}, false)), (GraphicsPoint{15, 15}));
}

}  // namespace
}  // namespace vyx::test
