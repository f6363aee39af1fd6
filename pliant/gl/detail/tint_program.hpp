#pragma once

#include <pliant/gl/detail/gl_headers.hpp>

namespace pliant::gl {

/// The one fragment program every primitive is drawn with: texel times vertex colour,
/// then, by mode, an alpha test or the shade blend's fade toward white.
class TintProgram {
public:
    static constexpr int MODE_PLAIN = 0;
    static constexpr int MODE_ALPHA_TEST = 1;  // texel alpha below 0.5 is not drawn
    static constexpr int MODE_SHADE = 2;       // colour faded toward white by its alpha

    /// Compiles and links; false when the driver refuses (then nothing else may be called).
    bool Build();
    /// Makes the program current and selects texture unit 0.
    void Use();
    void SetMode(int mode);
    /// Deletes the program; needs the context that built it to be current.
    void Destroy();

private:
    GLuint program_ = 0;
    GLint modeLocation_ = -1;
    int mode_ = -1;
};

}  // namespace pliant::gl
