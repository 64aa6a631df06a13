// How each built-in kind reads its own members from a layout file.
#include "engine/animation/Armature.h"
#include "engine/animation/ArmatureDataManager.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/tilemap/TMXMap.h"
#include "engine/ui/UI.h"

namespace engine::detail {

using namespace jsonfile;
using namespace ui;

namespace {

// Pairs a maker for T with a reader that takes T directly, so the readers below need no casts of
// their own. The static_cast is unchecked: `apply` must only be given a node that came from the
// `create` of the same entry, and T must derive from Node and be default-constructible.
template <typename T> LayoutNodeType kind(std::function<bool(T&, const Fields&)> apply) {
    return {[] { return std::static_pointer_cast<Node>(std::make_shared<T>()); },
            [apply](Node& n, const Fields& f) { return apply(static_cast<T&>(n), f); }};
}

// `h` and `v` are both input and output, so the caller fills them with the widget's current
// alignment first. The && stops at the first bad member: when "hAlign" fails, "vAlign" is not
// read.
bool readAlignments(const Fields& f, TextHAlignment& h, TextVAlignment& v) {
    return f.choice("hAlign", h,
                    {{"left", TextHAlignment::LEFT},
                     {"center", TextHAlignment::CENTER},
                     {"right", TextHAlignment::RIGHT}}) &&
           f.choice(
               "vAlign", v,
               {{"top", TextVAlignment::TOP}, {"center", TextVAlignment::CENTER}, {"bottom", TextVAlignment::BOTTOM}});
}

// Works in two phases, as most readers here do: everything is read into locals first, and the
// setters run only once all of it has been accepted. A bad member therefore returns false with the
// panel untouched. The scrolling kinds come through here too, by way of readScrollCommon, so a
// member added here becomes readable on them as well.
bool readPanel(Layout& p, const Fields& f) {
    auto type = p.getBackGroundColorType();
    Color3B color = p.getBackGroundColor(), end = p.getBackGroundEndColor();
    int opacity = p.getBackGroundColorOpacity();
    ImageRef image;
    // Clipping starts from the panel's own setting, but scale-9 starts from false and is written
    // back unconditionally below, so without "bgScale9" it is switched off whatever the panel had.
    bool scale9 = false, clipping = p.isClippingEnabled();
    Rect insets;
    if (!f.choice("bgColorType", type,
                  {{"none", Layout::BackGroundColorType::NONE},
                   {"solid", Layout::BackGroundColorType::SOLID},
                   {"gradient", Layout::BackGroundColorType::GRADIENT}}) ||
        !f.color("bgColor", color) || !f.color("bgEndColor", end) || !f.integer("bgOpacity", opacity, 0, 255) ||
        !readImageRef(f, "bgImage", image) || !f.boolean("bgScale9", scale9) || !f.rect("bgCapInsets", insets) ||
        !f.boolean("clipping", clipping))
        return false;
    p.setBackGroundColorType(type);
    p.setBackGroundColor(color, end);
    // The narrowing relies on the 0 to 255 limit given when the member was read. With a wider
    // limit, 256 would wrap to 0 and turn an opaque background invisible.
    p.setBackGroundColorOpacity(uint8_t(opacity));
    if (!image.empty())
        p.setBackGroundImage(image.name, image.type);
    p.setBackGroundImageScale9Enabled(scale9);
    p.setBackGroundImageCapInsets(insets);
    p.setClippingEnabled(clipping);
    return true;
}

// Title, font, colour, sizes and zoom start from the button's own values, which are what the
// setters write back if the file does not replace them. The three images start empty instead.
bool readButton(Button& b, const Fields& f) {
    ImageRef normal, pressed, disabled;
    std::string title = b.getTitleText(), font = b.getTitleFontName();
    Color3B titleColor = b.getTitleColor();
    float fontSize = b.getTitleFontSize(), zoom = b.getZoomScale();
    bool scale9 = false, pressedAction = b.isPressedActionEnabled();
    Rect insets;
    if (!readImageRef(f, "normal", normal) || !readImageRef(f, "pressed", pressed) ||
        !readImageRef(f, "disabled", disabled) || !f.string("title", title) || !f.string("titleFont", font) ||
        !f.color("titleColor", titleColor) || !f.number("titleFontSize", fontSize, 0, 1000) ||
        !f.boolean("scale9", scale9) || !f.rect("capInsets", insets) || !f.boolean("pressedAction", pressedAction) ||
        !f.number("zoomScale", zoom, -1, 10))
        return false;
    // Only ever switches scale-9 on; a false leaves the button as it was created. The cap insets
    // are set either way.
    if (scale9)
        b.setScale9Enabled(true);
    b.setCapInsets(insets);
    // Unlike the panel's background, these calls run even for an empty reference. Each state
    // passes its own type, so a button may mix a separate file for one state with a frame for
    // another.
    b.loadTextureNormal(normal.name, normal.type);
    b.loadTexturePressed(pressed.name, pressed.type);
    b.loadTextureDisabled(disabled.name, disabled.type);
    b.setTitleFontName(font);
    b.setTitleFontSize(fontSize);
    b.setTitleColor(titleColor);
    b.setTitleText(title);
    b.setPressedActionEnabled(pressedAction);
    b.setZoomScale(zoom);
    return true;
}

// Size, colours and alignment start from the label's own values, but the text and the font name
// start empty and are set regardless.
bool readText(Text& t, const Fields& f) {
    std::string text, font;
    float size = t.getFontSize();
    Color4B color = t.getTextColor(), outline = t.getOutlineColor();
    int outlineSize = 0;
    TextHAlignment h = t.getTextHorizontalAlignment();
    TextVAlignment v = t.getTextVerticalAlignment();
    if (!f.string("text", text) || !f.string("font", font) || !f.number("fontSize", size, 0, 1000) ||
        !f.color4("textColor", color) || !f.color4("outlineColor", outline) ||
        !f.integer("outlineSize", outlineSize, 0, 100) || !readAlignments(f, h, v))
        return false;
    t.setFontName(font);
    t.setFontSize(size);
    t.setTextColor(color);
    // The size decides whether there is an outline at all. "outlineColor" without "outlineSize" is
    // still read and can still fail the file, but with the size at 0 it is not applied.
    if (outlineSize > 0)
        t.enableOutline(outline, outlineSize);
    t.setTextHorizontalAlignment(h);
    t.setTextVerticalAlignment(v);
    t.setString(text);
    return true;
}

bool readTextAtlas(TextAtlas& t, const Fields& f) {
    std::string text, charMap, start = "0";
    int w = 0, h = 0;
    if (!f.string("text", text) || !f.string("charMap", charMap, true) || !f.integer("itemWidth", w, 1, 4096, true) ||
        !f.integer("itemHeight", h, 1, 4096, true) || !f.string("startChar", start))
        return false;
    // Counts characters and not bytes, so a two-byte letter such as "é" passes, while "" (0) and
    // "10" (2) are refused. The default "0" passes, so "startChar" may be left out.
    if (utf8Length(start) != 1)
        return f.fail("startChar", "expected one character");
    t.setProperty(text, charMap, w, h, start);
    return true;
}

bool readTextField(TextField& t, const Fields& f) {
    std::string text, placeholder, font, passwordChar = t.getPasswordStyleText();
    float size = t.getFontSize();
    Color4B color = t.getTextColor(), placeholderColor = t.getPlaceHolderColor();
    // -1 lies outside the 0 to 100000 the file may give, so it can only mean that no limit was
    // read.
    int maxLength = -1;
    bool password = false;
    TextHAlignment h = t.getTextHorizontalAlignment();
    TextVAlignment v = t.getTextVerticalAlignment();
    if (!f.string("text", text) || !f.string("placeholder", placeholder) || !f.string("font", font) ||
        !f.number("fontSize", size, 0, 1000) || !f.color4("textColor", color) ||
        !f.color4("placeholderColor", placeholderColor) || !f.integer("maxLength", maxLength, 0, 100000) ||
        !f.boolean("password", password) || !f.string("passwordChar", passwordChar) || !readAlignments(f, h, v))
        return false;
    t.setFontName(font);
    t.setFontSize(size);
    t.setTextColor(color);
    t.setPlaceHolderColor(placeholderColor);
    t.setPlaceHolder(placeholder);
    // Zero is a real limit and must get through, hence >= and not >. A "maxLength" of 0 sets and
    // enables a limit of 0; with the member absent the value stays -1 and both calls are skipped.
    if (maxLength >= 0) {
        t.setMaxLength(maxLength);
        t.setMaxLengthEnabled(true);
    }
    t.setPasswordEnabled(password);
    t.setPasswordStyleText(passwordChar);
    t.setTextHorizontalAlignment(h);
    t.setTextVerticalAlignment(v);
    // The text goes in last, when the length limit and the password mode are already in place.
    t.setString(text);
    return true;
}

bool readImageView(ImageView& i, const Fields& f) {
    ImageRef image;
    bool scale9 = false;
    Rect insets;
    if (!readImageRef(f, "image", image) || !f.boolean("scale9", scale9) || !f.rect("capInsets", insets))
        return false;
    if (scale9)
        i.setScale9Enabled(true);
    i.setCapInsets(insets);
    // With no image the view keeps what it was created with, though the scale-9 setting and insets
    // above have still been applied.
    if (!image.empty())
        i.loadTexture(image.name, image.type);
    return true;
}

// The percentage is a float limited to 0 to 100, and only the two horizontal directions are known
// by name. Percentage and direction are set even when no image is given.
bool readLoadingBar(LoadingBar& b, const Fields& f) {
    ImageRef image;
    float percent = b.getPercent();
    auto direction = b.getDirection();
    bool scale9 = false;
    Rect insets;
    if (!readImageRef(f, "image", image) || !f.number("percent", percent, 0, 100) ||
        !f.choice("direction", direction,
                  {{"left", LoadingBar::Direction::LEFT}, {"right", LoadingBar::Direction::RIGHT}}) ||
        !f.boolean("scale9", scale9) || !f.rect("capInsets", insets))
        return false;
    if (scale9)
        b.setScale9Enabled(true);
    b.setCapInsets(insets);
    if (!image.empty())
        b.loadTexture(image.name, image.type);
    b.setPercent(percent);
    b.setDirection(direction);
    return true;
}

// Every reference is read in full, but only the background's type is passed on. If the background
// is a "frame" and the cross a "file", the cross's name is handed over as a frame name.
bool readCheckBox(CheckBox& c, const Fields& f) {
    ImageRef bg, bgSelected, cross, bgDisabled, crossDisabled;
    bool selected = false;
    if (!readImageRef(f, "background", bg) || !readImageRef(f, "backgroundSelected", bgSelected) ||
        !readImageRef(f, "cross", cross) || !readImageRef(f, "backgroundDisabled", bgDisabled) ||
        !readImageRef(f, "crossDisabled", crossDisabled) || !f.boolean("selected", selected))
        return false;
    // One kind of image per check box, as the editor makes them; the background's decides.
    c.loadTextures(bg.name, bgSelected.name, cross.name, bgDisabled.name, crossDisabled.name, bg.type);
    c.setSelected(selected);
    return true;
}

bool readSlider(Slider& s, const Fields& f) {
    ImageRef bar, progress, ball, ballPressed, ballDisabled;
    int percent = s.getPercent(), max = s.getMaxPercent();
    // "maxPercent" has to be read before "percent", because its value is the upper limit for the
    // latter. With a maximum of 200 a percent of 150 is accepted; read the other way round, 150
    // would be held against the slider's previous maximum.
    if (!readImageRef(f, "bar", bar) || !readImageRef(f, "progressBar", progress) || !readImageRef(f, "ball", ball) ||
        !readImageRef(f, "ballPressed", ballPressed) || !readImageRef(f, "ballDisabled", ballDisabled) ||
        !f.integer("maxPercent", max, 1, 1000000) || !f.integer("percent", percent, 0, max))
        return false;
    if (!bar.empty())
        s.loadBarTexture(bar.name, bar.type);
    if (!progress.empty())
        s.loadProgressBarTexture(progress.name, progress.type);
    // The three ball images go in one call under the type of the normal ball, and without a check
    // for empty names, unlike the two bars above.
    s.loadSlidBallTextures(ball.name, ballPressed.name, ballDisabled.name, ball.type);
    // The maximum goes first here as well, so that the percentage is set against the new range.
    s.setMaxPercent(max);
    s.setPercent(percent);
    return true;
}

// readPanel applies its members before "bounce" and "inertia" are looked at, so a failure there
// leaves the view partly set. That is harmless only because a file with a problem yields no tree
// at all. The three callers below depend on the same rule.
bool readScrollCommon(ScrollView& s, const Fields& f) {
    bool bounce = s.isBounceEnabled(), inertia = s.isInertiaScrollEnabled();
    if (!readPanel(s, f) || !f.boolean("bounce", bounce) || !f.boolean("inertia", inertia))
        return false;
    s.setBounceEnabled(bounce);
    s.setInertiaScrollEnabled(inertia);
    return true;
}

bool readScrollView(ScrollView& s, const Fields& f) {
    auto direction = s.getDirection();
    // Taken after the common members, the node's size among them, have been applied, so this is
    // the inner size the view has at that point.
    Size inner = s.getInnerContainerSize();
    if (!readScrollCommon(s, f) ||
        !f.choice("direction", direction,
                  {{"none", ScrollView::Direction::NONE},
                   {"vertical", ScrollView::Direction::VERTICAL},
                   {"horizontal", ScrollView::Direction::HORIZONTAL},
                   {"both", ScrollView::Direction::BOTH}}) ||
        !f.size("innerSize", inner))
        return false;
    s.setDirection(direction);
    s.setInnerContainerSize(inner);
    return true;
}

bool readListView(ListView& l, const Fields& f) {
    auto direction = l.getDirection();
    auto gravity = l.getGravity();
    // Starts from 0 and not from the list's own margin, so a file without "itemsMargin" sets the
    // margin to 0.
    float margin = 0;
    if (!readScrollCommon(l, f) ||
        !f.choice("direction", direction,
                  {{"vertical", ScrollView::Direction::VERTICAL}, {"horizontal", ScrollView::Direction::HORIZONTAL}}) ||
        !f.choice("gravity", gravity,
                  {{"left", ListView::Gravity::LEFT},
                   {"right", ListView::Gravity::RIGHT},
                   {"centerHorizontal", ListView::Gravity::CENTER_HORIZONTAL},
                   {"top", ListView::Gravity::TOP},
                   {"bottom", ListView::Gravity::BOTTOM},
                   {"centerVertical", ListView::Gravity::CENTER_VERTICAL}}) ||
        !f.number("itemsMargin", margin, 0, 1e6))
        return false;
    // Direction and gravity are read independently of each other: any of the six gravities is
    // accepted with either direction, and the pair is handed on as it stands.
    l.setDirection(direction);
    l.setGravity(gravity);
    l.setItemsMargin(margin);
    return true;
}

// Reads no direction, unlike the other two scrolling kinds. The threshold is a fraction from 0 to
// 1, not a percentage: a quarter is written 0.25.
bool readPageView(PageView& p, const Fields& f) {
    float threshold = p.getCustomScrollThreshold();
    if (!readScrollCommon(p, f) || !f.number("turnThreshold", threshold, 0, 1))
        return false;
    p.setCustomScrollThreshold(threshold);
    return true;
}

// The flag given to setImage asks the file, not the node, about a size: the common members are
// already applied by now, and the node's size alone would not tell a given value from a default
// one. With "size" present the flag is false, otherwise true.
bool readSprite(Sprite& s, const Fields& f) {
    ImageRef image;
    if (!readImageRef(f, "image", image))
        return false;
    // A size in the file stands; the image is then only looked at when drawn.
    if (!image.empty())
        s.setImage(image, !f.has("size"));
    return true;
}

} // namespace

// An armature placed in a layout: the holder loads the animation file and carries the armature
// as its child "armature", which the screen plays.
bool readArmatureNode(Node& holder, const Fields& f) {
    std::string file, name;
    if (!f.string("file", file, true, true) || !f.string("armature", name, true, true))
        return false;
    // The file must be registered before the armature is created, since create receives only the
    // armature's name and nothing about where its data lives.
    ArmatureDataManager::getInstance()->addArmatureFileInfo(file);
    std::shared_ptr<Armature> armature = Armature::create(name);
    // The fixed name is what screens look the child up by. The "name" in the layout file belongs
    // to the holder, so two armatures in one screen are told apart by their holders.
    armature->setName("armature");
    holder.addChild(armature);
    return true;
}

// A tile map: "file" names its TMX file, read at load; a missing or malformed one is logged and
// leaves the map without objects.
bool readTMXMap(TMXTiledMap& map, const Fields& f) {
    std::string file;
    if (!f.string("file", file, true, true))
        return false;
    // The outcome of the load does not affect the result: a map file that cannot be read still
    // leaves the rest of the layout standing, whereas a bad "file" member above fails the whole
    // layout.
    map.load(file);
    return true;
}

// Builds a new list on every call. The strings are the kind names that layout files use, so
// renaming one makes existing files with that kind unreadable.
std::vector<std::pair<std::string, LayoutNodeType>> builtinLayoutTypes() {
    std::vector<std::pair<std::string, LayoutNodeType>> types;
    // A plain container; a widget so that it can take a relative layout and, if asked, touches.
    types.emplace_back("Node", LayoutNodeType{[] {
                                                  auto w = Widget::create();
                                                  // Set while the node is being made, before any
                                                  // member is read, so it acts as a default and does
                                                  // not override the file. This kind has no reader:
                                                  // its `apply` is an empty std::function, which
                                                  // throws std::bad_function_call if called, so it
                                                  // must be tested first.
                                                  w->setAnchorPoint({0, 0});
                                                  return std::static_pointer_cast<Node>(w);
                                              },
                                              nullptr});
    // "Panel" and "Layout" are two names for the same kind, with the same class and reader.
    types.emplace_back("Panel", kind<Layout>(readPanel));
    types.emplace_back("Layout", kind<Layout>(readPanel));
    types.emplace_back("Button", kind<Button>(readButton));
    types.emplace_back("Text", kind<Text>(readText));
    types.emplace_back("TextAtlas", kind<TextAtlas>(readTextAtlas));
    types.emplace_back("TextField", kind<TextField>(readTextField));
    types.emplace_back("ImageView", kind<ImageView>(readImageView));
    types.emplace_back("LoadingBar", kind<LoadingBar>(readLoadingBar));
    types.emplace_back("CheckBox", kind<CheckBox>(readCheckBox));
    types.emplace_back("Slider", kind<Slider>(readSlider));
    types.emplace_back("ScrollView", kind<ScrollView>(readScrollView));
    types.emplace_back("ListView", kind<ListView>(readListView));
    types.emplace_back("PageView", kind<PageView>(readPageView));
    types.emplace_back("Sprite", kind<Sprite>(readSprite));
    // Written out by hand because the holder needs the same zero anchor as "Node", which kind<T>
    // would not set. Its reader already takes a plain Node&, so no cast is needed.
    types.emplace_back("ArmatureNode", LayoutNodeType{[] {
                                                          auto w = Widget::create();
                                                          w->setAnchorPoint({0, 0});
                                                          return std::static_pointer_cast<Node>(w);
                                                      },
                                                      readArmatureNode});
    types.emplace_back("TMXMap", kind<TMXTiledMap>(readTMXMap));
    return types;
}

} // namespace engine::detail
