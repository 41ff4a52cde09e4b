#include "actors/enemy_dead.h"

// Ground units pay their kill in EnemyAI's death sequence; answering here keeps the message from going
// unanswered without paying twice.
void EnemyDead::OnDead(engine::GameObject*) {}
