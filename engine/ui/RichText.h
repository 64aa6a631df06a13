#pragma once
// Text of mixed styles: a row of elements (texts, images, custom nodes), each with a tag, a
// colour and an opacity, laid out left to right in lines. Without a width of its own the rich
// text is one line per line feed and as large as its content; with one (a custom size) it wraps
// at that width, keeps it, and is as tall as its custom height or its content, whichever is more.
//
// Lines are as tall as their tallest element (a text element counts its font's line height);
// elements sit on the line's bottom; setVerticalSpace adds space between lines. The layout is
// redone after every change.
#include <memory>
#include <string>
#include <vector>

#include "engine/texture/ImageRef.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class RichElement {
public:
    enum class Type { TEXT, IMAGE, CUSTOM };
    RichElement(int tag, const Color3B& color, uint8_t opacity) : tag_(tag), color_(color), opacity_(opacity) {}
    virtual ~RichElement() = default;
    virtual Type getType() const = 0;
    virtual std::shared_ptr<RichElement> copy() const = 0;
    int getTag() const { return tag_; }
    const Color3B& getColor() const { return color_; }
    uint8_t getOpacity() const { return opacity_; }

private:
    int tag_;
    Color3B color_;
    uint8_t opacity_;
};
using RichElementPtr = std::shared_ptr<RichElement>;

class RichElementText : public RichElement {
public:
    RichElementText(int tag, const Color3B& color, uint8_t opacity, std::string text, std::string font, float size)
        : RichElement(tag, color, opacity), text_(std::move(text)), font_(std::move(font)), size_(size) {}
    static std::shared_ptr<RichElementText> create(int tag, const Color3B& color, uint8_t opacity,
                                                   const std::string& text, const std::string& fontName,
                                                   float fontSize) {
        return std::make_shared<RichElementText>(tag, color, opacity, text, fontName, fontSize);
    }
    Type getType() const override { return Type::TEXT; }
    RichElementPtr copy() const override { return std::make_shared<RichElementText>(*this); }
    const std::string& getText() const { return text_; }
    const std::string& getFontName() const { return font_; }
    float getFontSize() const { return size_; }

private:
    std::string text_, font_;
    float size_;
};

class RichElementImage : public RichElement {
public:
    RichElementImage(int tag, const Color3B& color, uint8_t opacity, ImageRef image)
        : RichElement(tag, color, opacity), image_(std::move(image)) {}
    static std::shared_ptr<RichElementImage> create(int tag, const Color3B& color, uint8_t opacity,
                                                    const std::string& filePath,
                                                    TextureResType type = TextureResType::LOCAL) {
        return std::make_shared<RichElementImage>(tag, color, opacity, takeImage(filePath, type));
    }
    Type getType() const override { return Type::IMAGE; }
    RichElementPtr copy() const override { return std::make_shared<RichElementImage>(*this); }
    const ImageRef& getImage() const { return image_; }

private:
    ImageRef image_;
};

class RichElementCustomNode : public RichElement {
public:
    RichElementCustomNode(int tag, const Color3B& color, uint8_t opacity, NodePtr node)
        : RichElement(tag, color, opacity), node_(std::move(node)) {}
    static std::shared_ptr<RichElementCustomNode> create(int tag, const Color3B& color, uint8_t opacity, NodePtr node) {
        return std::make_shared<RichElementCustomNode>(tag, color, opacity, std::move(node));
    }
    Type getType() const override { return Type::CUSTOM; }
    RichElementPtr copy() const override { return std::make_shared<RichElementCustomNode>(*this); }
    Node* getCustomNode() const { return node_.get(); }
    void setCustomNode(NodePtr node) { node_ = std::move(node); }
    const NodePtr& customNodePtr() const { return node_; }

private:
    NodePtr node_;
};

class RichText;
using RichTextPtr = std::shared_ptr<RichText>;

class RichText : public Widget {
public:
    // One laid-out piece: a stretch of one text element on one line, an image, or a custom node.
    struct Run {
        size_t element = 0;
        std::string text; // text elements only
        Rect box;         // in the rich text's space
    };

    RichText();
    static RichTextPtr create() { return std::make_shared<RichText>(); }
    std::string_view typeName() const override { return "RichText"; }

    void pushBackElement(RichElementPtr element);
    void insertElement(RichElementPtr element, long index);
    void removeElement(long index);
    void removeElement(const RichElement* element);
    void removeAllElements();
    const std::vector<RichElementPtr>& getElements() const;

    void setVerticalSpace(float space);
    float getVerticalSpace() const { return verticalSpace_; }

    // Lays the elements out again (changes do it already; call it after changing a custom node's size).
    void formatText();
    const std::vector<Run>& getRuns() const;
    size_t getLineCount() const;
    // The laid-out content's size.
    Size getTextSize() const;
    Size getAutoRenderSize() const override { return getTextSize(); }
    void ignoreContentAdaptWithSize(bool ignore) override;

protected:
    NodePtr createCloneInstance() const override { return create(); }
    void copyPropertiesFrom(const Node& source) override;
    void onSizeChanged() override;

private:
    void syncClone() const;
    void layout();

    mutable std::vector<RichElementPtr> elements_;
    mutable std::vector<long> clonedNodeAt_; // per element: its node's place among the children, or -1
    mutable bool clonePending_ = false;
    float verticalSpace_ = 0;
    std::vector<Run> runs_;
    size_t lines_ = 0;
    Size textSize_;
    bool layingOut_ = false;
};

} // namespace engine::ui
