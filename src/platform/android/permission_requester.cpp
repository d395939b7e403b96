/*
 * Holds each request in `req_list` from the question to the answer, with the plug-in's callback
 * carrying the same pointer back to `onComplete`.
 */
#include "platform/android/permission_requester.h"

bool PermissionRequester::requestPermission(PermissionName name, std::string_view message,
                                            bool force_alert, Answer callback) {
  if (!PermissionPlugin::current) return true;
  logInfo("PermissionRequester.requestPermission() - Android");
  const Ptr<Request> request = makePtr<Request>(Request{std::move(callback)});
  // Listed before the plug-in is called, so even an immediate answer finds it.
  req_list.push_back(request);
  PermissionPlugin::current->requestPermission(toInt(name), message, force_alert,
                                               [request](bool res) { onComplete(request, res); });
  return true;
}

void PermissionRequester::onComplete(const Ptr<Request>& request, bool res) {
  logInfo("PermissionRequester.onComplete() : result = {}", res);
  // The answer runs before the erase, so `pendingCount` still includes this request inside it.
  request->callback.take()(res);
  std::erase(req_list, request);
}
