#pragma once
// Remote calls land on components: a component that derives from RpcReceiver registers handlers by
// name, and a call made on a network view runs every handler of that name on the view's object.
// Arguments are typed by the handler's parameters, which end with the call's MessageInfo:
//
//   class Lap : public engine::Component, public network::RpcReceiver {
//     void OnCreated() override {
//       RegisterRpc("LapDone", [this](int32_t lap, float seconds, const network::MessageInfo& info) {...});
//     }
//   };
//
// A call whose arguments do not match the handler's parameters in number and type is not run.
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/network/client/message_info.hpp"
#include "platform/network/client/typed_values.hpp"
#include "platform/network/client/types.hpp"

namespace network {

namespace detail {
template <class F> struct RpcHandlerTraits : RpcHandlerTraits<decltype(&F::operator())> {};
template <class C, class... A> struct RpcHandlerTraits<void (C::*)(A...) const> {
  using Args = std::tuple<A...>;
};
template <class C, class... A> struct RpcHandlerTraits<void (C::*)(A...)> { using Args = std::tuple<A...>; };
}  // namespace detail

class RpcReceiver {
 public:
  virtual ~RpcReceiver() = default;

  enum class Delivery { NoHandler, Delivered, BadArguments };
  // Runs the handler registered under `method`; on BadArguments `problem` says what did not match.
  Delivery Deliver(std::string_view method, const ValueList& args, const MessageInfo& info,
                   std::string& problem);
  // The relay refused this client's call of `method` on the receiver's view (reached nobody, kept
  // for nobody); `why` is the relay's reason. The view's receivers hear it, whoever registered it.
  virtual void OnRpcRefused(std::string_view method, ErrorCode code, std::string_view why) {}

 protected:
  // Replaces any handler already registered under `name`.
  template <class F> void RegisterRpc(std::string name, F handler) {
    using Args = typename detail::RpcHandlerTraits<F>::Args;
    constexpr size_t kParameters = std::tuple_size_v<Args>;
    static_assert(
        kParameters > 0 && std::is_same_v<std::tuple_element_t<kParameters - 1, Args>, const MessageInfo&>,
        "a remote-call handler's last parameter is const network::MessageInfo&");
    handlers_.insert_or_assign(
        std::move(name),
        MakeInvoker<F, Args>(std::move(handler), std::make_index_sequence<kParameters - 1>{}));
  }
  void UnregisterRpc(std::string_view name);

 private:
  using Invoker = std::function<bool(const ValueList&, const MessageInfo&, std::string& problem)>;

  template <class F, class Args, size_t... I>
  static Invoker MakeInvoker(F handler, std::index_sequence<I...>) {
    return [handler = std::move(handler)](const ValueList& values, const MessageInfo& info,
                                          std::string& problem) mutable {
      if (values.size() != sizeof...(I)) {
        problem =
            "takes " + std::to_string(sizeof...(I)) + " arguments, got " + std::to_string(values.size());
        return false;
      }
      std::tuple<std::optional<std::decay_t<std::tuple_element_t<I, Args>>>...> typed{
          TypedValue<std::decay_t<std::tuple_element_t<I, Args>>>::From(values[I])...};
      const bool matched = (CheckArgument<std::decay_t<std::tuple_element_t<I, Args>>>(
                                std::get<I>(typed).has_value(), I, values[I], problem) &&
                            ...);
      if (!matched) return false;
      handler(std::move(*std::get<I>(typed))..., info);
      return true;
    };
  }

  template <class T>
  static bool CheckArgument(bool ok, size_t index, const Value& value, std::string& problem) {
    if (!ok) {
      problem = "argument " + std::to_string(index + 1) + " is " + std::string(ValueKindName(value)) +
                ", expected " + std::string(TypedValue<T>::kName);
    }
    return ok;
  }

  std::map<std::string, Invoker, std::less<>> handlers_;
};

}  // namespace network
