#pragma once

// The capsule machine's content: the machine with its mixer and balls, the ball that comes out after
// a draw and the result's glow, as templates by their resource paths.
void registerGashaponTemplates();
