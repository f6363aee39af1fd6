#pragma once

namespace pliant {

/// Quadrant (1 to 4) of the vertex (vx, vy) around the point (px, py): 1 above-left,
/// 2 above-right, 3 below-right, 4 below-left; a vertex on a dividing line counts right
/// or below.
inline int WindingQuadrant(float vx, float vy, float px, float py) {
    if (vy < py) return vx < px ? 1 : 2;
    return vx < px ? 4 : 3;
}

/// What the edge prev -> cur adds to the quadrant winding sum of the point (px, py).
/// The sum over a closed outline is four times its winding number around the point.
inline int WindingDelta(float prevX, float prevY, float curX, float curY, float px, float py) {
    int delta = WindingQuadrant(curX, curY, px, py) - WindingQuadrant(prevX, prevY, px, py);
    if (delta == 3) return -1;
    if (delta == -3) return 1;
    if (delta == 2 || delta == -2) {
        // A diagonal jump: the side of the point on which the edge crosses y = py
        // decides the turning direction. prevY and curY lie on opposite sides of py,
        // so the division is safe.
        float xc = curX - (curY - py) * (prevX - curX) / (prevY - curY);
        return xc >= px ? delta : -delta;
    }
    return delta;
}

/// Whether (px, py) is inside the closed polygon of `n` vertices `xy` (x0, y0, x1, ...)
/// placed at (offX, offY), by the quadrant winding count: inside when the sum is +-4.
inline bool InsideByWinding(const float* xy, int n, float offX, float offY, float px, float py) {
    if (n < 1) return false;
    float prevX = xy[2 * (n - 1)] + offX, prevY = xy[2 * (n - 1) + 1] + offY;
    int sum = 0;
    for (int k = 0; k < n; ++k) {
        float curX = xy[2 * k] + offX, curY = xy[2 * k + 1] + offY;
        sum += WindingDelta(prevX, prevY, curX, curY, px, py);
        prevX = curX;
        prevY = curY;
    }
    return sum == 4 || sum == -4;
}

}  // namespace pliant
