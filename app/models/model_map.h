#pragma once
// The battle map models: the square-tile grid the units and effects stand on (`model_map_1`,
// reached as `mapData` of `Data_Battle`), converting between tiles, pixels of the battle map
// layer ("world", origin bottom-left, y up) and screen pixels; and the older diamond-tile grid
// (`model_map`) beside it, which nothing loads.
#include <cmath>
#include <utility>

namespace app {

using MapPoint = std::pair<double, double>;

// The screen centre in design pixels (half the visible size).
MapPoint battleScreenCentre();

class model_map_1 {
public:
    int width = 32, height = 24;
    double tilewidth = 40, tileheight = 40;
    double pixelwidth = 0, pixelheight = 0;
    double mapStartPos_x = 0, mapStartPos_y = 0;
    int ShowMapID = 1;

    // Layer point -> tile (floored towards minus infinity).
    std::pair<int, int> getWorldToMapTransform(double x, double y) const {
        return {int(std::floor((x - mapStartPos_x) / tilewidth)), int(std::floor(-(y - mapStartPos_y) / tileheight))};
    }
    // Tile -> the layer point of its upper-left corner.
    MapPoint getMapToWorldTransform(double x, double y) const {
        return {tilewidth * x + mapStartPos_x, -tileheight * y + mapStartPos_y};
    }
    MapPoint getWorldToNodeLayerSpace(double x, double y) const {
        auto [cx, cy] = battleScreenCentre();
        return {x - cx + pixelwidth / 2, y - cy + pixelheight / 2};
    }
    MapPoint getNodeLayerToWordSpace(double x, double y) const {
        auto [cx, cy] = battleScreenCentre();
        return {x + cx - pixelwidth / 2, y + cy - pixelheight / 2};
    }
    int getMapID() const { return ShowMapID; }
};

class model_map {
public:
    int width = 42, height = 42;
    double tilewidth = 64, tileheight = 32;
    double pixelwidth = 0, pixelheight = 0;
    double mapStartPos_x = 0, mapStartPos_y = 0;
    int ShowMapID = 1;

    std::pair<int, int> getWorldToMapTransform(double x, double y) const {
        const double a = (x - mapStartPos_x) / 32, b = (mapStartPos_y - y) / 16;
        return {int(std::floor(0.5 * (a + b))), int(std::floor(0.5 * (b - a)))};
    }
    MapPoint getMapToWorldTransform(double x, double y) const {
        return {(tilewidth / 2) * (x - y) + mapStartPos_x, mapStartPos_y - (tileheight / 2) * (x + y)};
    }
    MapPoint getWorldToNodeLayerSpace(double x, double y) const {
        auto [cx, cy] = battleScreenCentre();
        return {x - cx + pixelwidth / 2, y - cy + pixelheight / 2};
    }
    int getMapID() const { return ShowMapID; }
};

} // namespace app
