/*
 * Implements small components that each react to one engine callback: creation, a trigger contact
 * or the fixed physics step. Registration at the end ties each class to the name templates use for
 * it.
 */
#include "framework/components/small_components.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/render/sorting_layer.h"
#include "engine/resources/template_fields.h"
#include "framework/utils/object_extensions.h"

namespace framework {

void SetRendererLayerAndOrder::OnCreate() {
  GetComponentIfNull(*this, m_Renderer);
  // With no renderer set or found, the component does nothing.
  if (!m_Renderer) return;
  m_Renderer->SetSortingLayerID(engine::SortingLayer::NameToID(sortingLayer));
  m_Renderer->SetSortingOrder(orderInLayer);
}

// The collider is not passed on; subscribers learn only that something entered.
void TriggerEnterEventResender::OnTriggerEnter(engine::Collider&) { EnteredTrigger.Invoke(); }

void DisableOnTriggerEnter::OnTriggerEnter(engine::Collider& other) { other.gameObject().SetActive(false); }

// Scheduled by name; RegisterSmallComponents registers the operation under the same "Delete".
void AutoDestroyer::OnCreate() { Invoke("Delete", Timer); }

void AutoDestroyer::Delete() { engine::Destroy(&gameObject()); }

void RigidbodyRotation::FixedUpdate() {
  engine::Rigidbody& body = m_Rigidbody.Checked();
  // Multiplying the step on the right turns the body about its own axes. With axis (0, 1, 0),
  // speed 90 and a 0.02 s step, each call adds 1.8 degrees.
  body.MoveRotation(body.rotation() * engine::Quaternion::Euler(axis * (speed * engine::Time::fixedDeltaTime())));
}

void RegisterSmallComponents() {
  engine::RegisterTemplateComponent<SetRendererLayerAndOrder>("SetRendererLayerAndOrder");
  engine::RegisterTemplateComponent<TriggerEnterEventResender>("TriggerEnterEventResender");
  engine::RegisterTemplateComponent<DisableOnTriggerEnter>("DisableOnTriggerEnter");
  engine::RegisterTemplateComponent<AutoDestroyer>("AutoDestroyer").Operation("Delete", &AutoDestroyer::Delete);
  engine::RegisterTemplateComponent<RigidbodyRotation>("RigidbodyRotation");
}

}  // namespace framework
