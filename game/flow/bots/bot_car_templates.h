#pragma once
// The opponent and boss car templates with the AI driver on them.
namespace game {

// The car components and AICarActor as template components. Calling again changes nothing.
void RegisterAICarComponents();
// RegisterAICarComponents and the opponent templates. Calling again changes nothing.
void RegisterBotCarTemplates();

}  // namespace game
