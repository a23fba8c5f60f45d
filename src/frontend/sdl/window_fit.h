// Where the palmtop's picture goes in a window of a given size: scaled by whole factors,
// a row taller or shorter than a column is wide by the machine's pixel aspect, so that the
// map's circles look round, and centred.
#pragma once

namespace window {

struct WindowFit {
  int scale_x;  // window pixels per picture column
  int scale_y;  // window pixels per picture row
  int left, top;  // where the picture's top-left pixel goes
};

// `aspect_ratio` is the machine's screen aspect ratio: the vertical pixels a length takes
// for each horizontal pixel of the same length (so a row is 1 / aspect_ratio columns tall).
WindowFit fit_picture(int picture_width, int picture_height, double aspect_ratio,
                      int window_width, int window_height);

// The window size that shows a picture at `scale_x` columns a pixel.
void window_size_for(int picture_width, int picture_height, double aspect_ratio, int scale_x,
                     int& window_width, int& window_height);

}  // namespace window
