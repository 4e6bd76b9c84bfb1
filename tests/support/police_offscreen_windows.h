#pragma once

namespace krp::test {

// On Windows, makes the window's font drawable by the offscreen platform. Call once the
// application exists.
void DonnerLaPoliceDuSystemeAOffscreen();

}  // namespace krp::test
