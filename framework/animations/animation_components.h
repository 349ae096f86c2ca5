#pragma once
// Makes the animation components known to templates; called once at start-up.
namespace framework {

void RegisterAnimationComponents();

}  // namespace framework
