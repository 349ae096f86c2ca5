#pragma once
// Waits for an asynchronous load issued by the caller, polling on the Common layer, and reports
// the finished request, then the end of the operation. While Common is paused nothing is noticed.
// Destroyed before completion, it drops out of the layer (its lifetime) and calls nobody.
#include <memory>

#include "engine/resources/resource_request.h"
#include "framework/resources/delayed_operation.h"
#include "framework/update/update_layer_extensions.h"

namespace framework {

template <class T>
class DelayedResourceRequestWrapper : public IDelayedOperation, public IRegisterableUpdatable {
 public:
  using Request = engine::ResourceRequest<T>;
  using RequestCallback = Callback<void(Request&)>;

  DelayedResourceRequestWrapper(std::shared_ptr<Request> resourceRequest, RequestCallback completionCallback)
      : resourceRequestCompletionCallback(std::move(completionCallback)), resourceRequest(std::move(resourceRequest)) {}
  DelayedResourceRequestWrapper(const DelayedResourceRequestWrapper&) = delete;
  DelayedResourceRequestWrapper& operator=(const DelayedResourceRequestWrapper&) = delete;

  // A second Start before completion only replaces the callback.
  void Start(Action completionCallback) override {
    operationCompletionCallback = std::move(completionCallback);
    AddToUpdate(*this, EUpdateLayer::Common);
  }

  bool IsRegistered() const override { return isRegistered; }
  void SetIsRegistered(bool registered) override { isRegistered = registered; }
  bool CanBeRemovedFromUpdate() const override { return false; }
  void UpdateObject(float) override {
    if (resourceRequest->isDone()) Complete();
  }
  std::shared_ptr<const UpdatableLife> Life() const override { return lifetime.life(); }

 private:
  void Complete() {
    RemoveFromUpdate(*this, EUpdateLayer::Common);
    const RequestCallback requestCallback = std::move(resourceRequestCompletionCallback);
    const Action operationCallback = std::move(operationCompletionCallback);
    resourceRequestCompletionCallback = nullptr;
    operationCompletionCallback = nullptr;
    if (requestCallback) requestCallback(*resourceRequest);
    if (operationCallback) operationCallback();
  }

  RequestCallback resourceRequestCompletionCallback;
  Action operationCompletionCallback;
  std::shared_ptr<Request> resourceRequest;
  bool isRegistered = false;
  UpdatableLifetime lifetime;
};

}  // namespace framework
